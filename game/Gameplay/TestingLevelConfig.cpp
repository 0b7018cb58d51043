/*
 * Reads and writes a level config as JSON; a key absent on reading leaves its field unchanged,
 * while writing emits both keys.
 */
#include "Gameplay/TestingLevelConfig.h"

void from_json(const engine::Json& json, TestingLevelConfig& config) {
  if (auto it = json.find("levelId"); it != json.end()) config.levelId = it->get<int>();
  if (auto it = json.find("suffix"); it != json.end()) config.suffix = it->get<std::string>();
}

void to_json(engine::Json& json, const TestingLevelConfig& config) {
  json = engine::Json{{"levelId", config.levelId}, {"suffix", config.suffix}};
}
