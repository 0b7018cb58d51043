/*
 * Loads a section table from JSON text and writes it back under the same "data" key.
 */
#include "game/core/GlobalLevelConfig.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"

void GlobalLevelConfig::ImportData(const std::string& json) {
  try {
    // The new table is built in full before the assignment, so a throw keeps the old one. Text
    // without "data" gives an empty table.
    data = engine::JsonText::ParseOrThrow(json).get<GlobalLevelConfig>().data;
  } catch (const std::exception& error) {
    engine::Log::Warningf("GlobalLevelConfig: cannot import the table: {}", error.what());
  }
}

void from_json(const engine::Json& json, GlobalLevelConfig& config) {
  if (auto it = json.find("data"); it != json.end()) config.data = it->get<std::vector<LevelConfig>>();
}

void to_json(engine::Json& json, const GlobalLevelConfig& config) { json = engine::Json{{"data", config.data}}; }
