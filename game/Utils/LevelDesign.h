#pragma once
#include <optional>
#include <string>

#include "Utils/GlobalLevelConfig.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

// Design-time editor of the two section tables: fills them from text assets and writes them to
// "<data path>/_GameAssets/Data/LocalTestingData/" as Global.json and Custom.json. Nothing in play
// calls it.
class LevelDesign : public engine::Component {
 public:
  void ImportData();
  void ExportData();
  void OnOpenFolder();
  // Creates the export folder when it is missing.
  void CheckValidFolder();

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::optional<std::string> _testGlobalAsset;  // texts of the assets; none when unset
  std::optional<std::string> _testCustomAsset;
  GlobalLevelConfig _globalLevelConfig;
  GlobalLevelConfig _customLevelConfig;
};
