// Reads the localization file from the data directory when the game scene starts. The game
// ships a default and puts it there when the data directory has none.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/ref.h"
#include "shell/localization_data.h"

namespace tess {

class LocalizationManager : public eng::Behaviour {
 public:
  static inline eng::Ref<LocalizationManager> instance;
  static constexpr const char* kRelativePath = "ExtraAssetFiles/Localization_Files/localization.xml";
  static constexpr const char* kShippedResource = "ExtraAssetFiles/Localization_Files/localization";

  // An empty record until the load at start; then the loaded record, or none.
  std::optional<LocalizationData> localizationManager = LocalizationData{};

  void Awake() override { instance = this; }
  void Start() override;

  // The text of `tag`: the loaded file's; then the shipped file's, since a file put in the data
  // directory by an older version lacks the tags added since; the tag itself when neither has
  // it, so a missing text shows as its name and never as nothing.
  static std::string Text(std::string_view tag);
  // `text` with {1} ... {9} replaced by values[0] ... values[8]; a placeholder without a value
  // and any other brace stay as written.
  static std::string Fill(std::string_view text, const std::vector<std::string>& values);

  // The file under the data directory, or "" when the engine has none.
  static std::string FilePath(const eng::Engine& engine);
  std::optional<LocalizationData> LoadLocalizationData();

 private:
  void InstallShippedDefault();
  static const std::string* Find(const std::optional<LocalizationData>& data, std::string_view tag);

  std::optional<LocalizationData> shipped_;  // the game's own file, for tags the loaded one lacks
};

}  // namespace tess
