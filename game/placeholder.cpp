// Keeps the game library non-empty while its rooms are still being filled.
namespace tess { void GameLibraryAnchor() {} }
