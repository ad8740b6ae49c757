/*
 * Loads the keyed texts and answers lookups by tag. Start parses the shipped text, puts it in the
 * data directory if no file is there, then reads the file from that directory. The static lookups
 * reach both records through the shared instance, and load failures are logged without stopping
 * the game.
 */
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
  // The install must come first: on a first run the load below then finds the file just written,
  // where the other order would log an error and leave no record.
  InstallShippedDefault();
  localizationManager = LoadLocalizationData();
}

void LocalizationManager::InstallShippedDefault() {
  std::optional<std::string> shipped = engine().resources().LoadText(kShippedResource);
  if (shipped) {
    try {
      shipped_ = LocalizationData::FromText(*shipped, kShippedResource);
    } catch (const ContentError& e) {
      eng::Log::Error(std::string("LocalizationManager: ") + e.what());
    }
  }
  const std::string path = FilePath(engine());
  if (path.empty() || eng::files::Exists(path)) return;
  // A file the player or a tool put there is theirs; only an absent one gets the default.
  if (shipped) eng::files::WriteFileAtomic(path, *shipped);
}

const std::string* LocalizationManager::Find(const std::optional<LocalizationData>& data, std::string_view tag) {
  if (!data) return nullptr;
  // With duplicate keys the first in the list wins.
  for (const ID& id : data->ids)
    if (id.key == tag) return &id.value;
  return nullptr;
}

std::string LocalizationManager::Text(std::string_view tag) {
  // Until an instance has awoken, a lookup gives back its own tag.
  if (const LocalizationManager* self = instance.Get()) {
    if (const std::string* v = Find(self->localizationManager, tag)) return *v;
    if (const std::string* v = Find(self->shipped_, tag)) return *v;
  }
  return std::string(tag);
}

std::string LocalizationManager::Fill(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test keeps the read of the closing brace inside the text. "{2}" gives k = 1 and
    // so values[1]; "{0}" and "{10}" fail the test and are copied.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const size_t k = static_cast<size_t>(text[i + 1] - '1');
      if (k < values.size()) {
        out += values[k];
        // Skips the digit and closing brace. Inserted text is not scanned again, so a value that
        // itself contains "{1}" keeps it.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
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
