#include "game/core/LevelConfig.h"

#include "game/core/DataAssets/DataJson.h"

#include <nlohmann/json.hpp>

// Remote tables are outside input: a number beyond int (or not whole) throws, and the caller
// keeps its defaults, where a plain conversion would be undefined.
void from_json(const engine::Json& json, LevelConfig& config) {
  DataJson::Read(json, "level", config.level);
  if (auto it = json.find("sections"); it != json.end()) config.sections = it->get<std::vector<SectionData>>();
}

void to_json(engine::Json& json, const LevelConfig& config) {
  json = engine::Json{{"level", config.level}, {"sections", config.sections}};
}
