/*
 * Moves the two section tables between text assets, memory and an export folder. Deserialize
 * stores the asset texts and reads the tables; ImportData later parses the texts over those
 * tables, and ExportData writes the tables out. Failures are logged and returned as false instead
 * of thrown.
 */
#include "game/core/LevelDesign.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/content/JsonText.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

namespace {

// A designer's typo should leave the table as it was and say why, not wipe it.
bool ImportInto(GlobalLevelConfig& config, const std::optional<std::string>& text, const char* what) {
  // An unset asset counts as success and leaves its table alone, so importing just one of the two
  // can still return true.
  if (!text) return true;
  // Trial parse whose result is discarded. GlobalLevelConfig::ImportData swallows its own errors
  // and returns nothing, so a failure has to be noticed here to be reported to the caller.
  try {
    (void)engine::JsonText::ParseOrThrow(*text).get<GlobalLevelConfig>();
  } catch (const std::exception& error) {
    engine::Log::Errorf("LevelDesign: the {} asset does not parse: {}", what, error.what());
    return false;
  }
  config.ImportData(*text);
  return true;
}

bool WriteCompact(const std::filesystem::path& file, const GlobalLevelConfig& config) {
  std::string error;
  if (engine::OutsideFile::Write(file, engine::Json(config).dump(), error)) return true;
  engine::Log::Errorf("LevelDesign: cannot write {} ({})", file.string(), error);
  return false;
}

std::optional<std::string> ReadAsset(const engine::Json& fields, const char* key) {
  auto it = fields.find(key);
  if (it == fields.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // An embedded JSON document is turned back into text, so both forms of asset go through the same
  // parse.
  return it->dump();
}

}  // namespace

bool LevelDesign::ImportData() {
  // Both imports run before the results are combined; joining the calls with && would skip the
  // custom table whenever the global one failed.
  const bool global = ImportInto(_globalLevelConfig, _testGlobalAsset, "global");
  const bool custom = ImportInto(_customLevelConfig, _testCustomAsset, "custom");
  return global && custom;
}

bool LevelDesign::ExportData() {
  if (!CheckValidFolder()) return false;
  const std::filesystem::path folder = ExportFolder();
  // The files are written one after the other, so a failure on Custom.json leaves the new
  // Global.json in place.
  if (!WriteCompact(folder / "Global.json", _globalLevelConfig)) return false;
  if (!WriteCompact(folder / "Custom.json", _customLevelConfig)) return false;
  engine::Log::Info("Exported Level Design Data to " + ExportFolder());
  OnOpenFolder();
  return true;
}

void LevelDesign::OnOpenFolder() {
  if (!CheckValidFolder()) return;
  if (_folderOpener) _folderOpener(ExportFolder());
}

bool LevelDesign::CheckValidFolder() {
  if (DataPath().empty()) {
    engine::Log::Error("LevelDesign: no data path to export into");
    return false;
  }
  const std::filesystem::path folder = ExportFolder();
  // The error_code overloads report a file system failure through this variable instead of
  // throwing.
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  if (!error && std::filesystem::is_directory(folder, error)) return true;
  engine::Log::Errorf("LevelDesign: cannot create {}: {}", folder.string(), error.message());
  return false;
}

std::string LevelDesign::ExportFolder() const { return DataPath() + "/_GameAssets/Data/LocalTestingData/"; }

std::string LevelDesign::DataPath() const {
  if (_dataPath) return *_dataPath;
  if (engine::Application* app = engine::Application::Current()) return app->DataDir();
  return engine::AppOptions::DefaultDataDir();
}

void LevelDesign::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  // Anything but an object changes nothing. With an object, an absent asset key clears a text set
  // earlier.
  if (!fields.is_object()) return;
  _testGlobalAsset = ReadAsset(fields, "_testGlobalAsset");
  _testCustomAsset = ReadAsset(fields, "_testCustomAsset");
  context.Read(fields, FIELD(_globalLevelConfig));
  context.Read(fields, FIELD(_customLevelConfig));
}
