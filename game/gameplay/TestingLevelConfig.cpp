#include "game/gameplay/TestingLevelConfig.h"

#include "game/core/DataAssets/DataJson.h"

#include <nlohmann/json.hpp>

// Remote tables are outside input: a number beyond int (or not whole) throws, and the caller
// keeps its defaults, where a plain conversion would be undefined.
void from_json(const engine::Json& json, TestingLevelConfig& config) {
  DataJson::Read(json, "levelId", config.levelId);
  if (auto it = json.find("suffix"); it != json.end()) config.suffix = it->get<std::string>();
}

void to_json(engine::Json& json, const TestingLevelConfig& config) {
  json = engine::Json{{"levelId", config.levelId}, {"suffix", config.suffix}};
}
