/*
 * Reads and writes one level entry as JSON; on reading, a missing key leaves that member as the
 * caller had it.
 */
#include "Utils/LevelConfig.h"

void from_json(const engine::Json& json, LevelConfig& config) {
  if (auto it = json.find("level"); it != json.end()) config.level = it->get<int>();
  if (auto it = json.find("sections"); it != json.end()) config.sections = it->get<std::vector<SectionData>>();
}

void to_json(engine::Json& json, const LevelConfig& config) {
  json = engine::Json{{"level", config.level}, {"sections", config.sections}};
}
