// The game executable: window or headless runner. (Filled in with the engine's frame loop.)
int main() { return 0; }
