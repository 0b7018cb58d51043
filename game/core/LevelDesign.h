#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "game/core/GlobalLevelConfig.h"

// Design-time editor of the two section tables: fills them from text assets and writes them to
// "<data path>/_GameAssets/Data/LocalTestingData/" as Global.json and Custom.json. Nothing in play
// calls it.
class LevelDesign : public engine::Component {
 public:
  // Shows a folder to the designer; without one the folder is only logged.
  using FolderOpener = std::function<void(const std::string& folder)>;

  // Replaces each table whose asset is set. False when a set asset does not parse; that table is
  // then left as it was.
  bool ImportData();
  // Writes both tables compact, logs the folder and opens it. False when the folder or a file
  // cannot be written; nothing is opened then.
  bool ExportData();
  void OnOpenFolder();
  // Creates the export folder when it is missing; false when it cannot be created or there is no
  // data path.
  bool CheckValidFolder();

  // The data path + "/_GameAssets/Data/LocalTestingData/".
  std::string ExportFolder() const;
  // Defaults to the running application's data folder, else the player's default one.
  void SetDataPath(std::string dataPath) { _dataPath = std::move(dataPath); }
  void SetFolderOpener(FolderOpener opener) { _folderOpener = std::move(opener); }
  void SetTestGlobalAsset(std::optional<std::string> text) { _testGlobalAsset = std::move(text); }
  void SetTestCustomAsset(std::optional<std::string> text) { _testCustomAsset = std::move(text); }
  GlobalLevelConfig& GlobalConfig() { return _globalLevelConfig; }
  GlobalLevelConfig& CustomConfig() { return _customLevelConfig; }

  // Fields: "_testGlobalAsset", "_testCustomAsset" (the text, or the JSON document itself; absent
  // or null is unset), "_globalLevelConfig", "_customLevelConfig" (tables as in the remote texts).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::string DataPath() const;

  std::optional<std::string> _testGlobalAsset;  // texts of the assets; none when unset
  std::optional<std::string> _testCustomAsset;
  GlobalLevelConfig _globalLevelConfig;
  GlobalLevelConfig _customLevelConfig;

  std::optional<std::string> _dataPath;
  FolderOpener _folderOpener;
};
