#include "shell/localization_manager.h"

#include "content/content_error.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace tess {

std::string LocalizationManager::FilePath(const eng::Engine& engine) {
  // The editor's data directory is the application's own; the engine has chosen it already.
  if (engine.dataDirectory().empty()) return "";
  return eng::files::Join(engine.dataDirectory(), kRelativePath);
}

void LocalizationManager::Start() {
  InstallShippedDefault();
  localizationManager = LoadLocalizationData();
}

void LocalizationManager::InstallShippedDefault() {
  const std::string path = FilePath(engine());
  if (path.empty() || eng::files::Exists(path)) return;
  // A file the player or a tool put there is theirs; only an absent one gets the default.
  if (auto shipped = engine().resources().LoadText(kShippedResource))
    eng::files::WriteFileAtomic(path, *shipped);
}

std::optional<LocalizationData> LocalizationManager::LoadLocalizationData() {
  const std::string path = FilePath(engine());
  if (path.empty() || !eng::files::Exists(path)) {
    eng::Log::Error("File not fopund at: " + path);
    return std::nullopt;
  }
  std::optional<std::string> text = eng::files::ReadFile(path);
  if (!text) {
    eng::Log::Error("LocalizationManager: cannot read " + path + "; the game starts without it");
    return std::nullopt;
  }
  try {
    return LocalizationData::FromText(*text, path);
  } catch (const ContentError& e) {
    // A broken file is reported and left out; the game does not need it to start.
    eng::Log::Error(std::string("LocalizationManager: ") + e.what() + "; the game starts without it");
    return std::nullopt;
  }
}

}  // namespace tess
