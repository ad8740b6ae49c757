// Reads the localization file from the data directory when the game scene starts. The game
// ships a default and puts it there when the data directory has none.
#pragma once
#include <optional>
#include <string>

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

  // The file under the data directory, or "" when the engine has none.
  static std::string FilePath(const eng::Engine& engine);
  std::optional<LocalizationData> LoadLocalizationData();

 private:
  void InstallShippedDefault();
};

}  // namespace tess
