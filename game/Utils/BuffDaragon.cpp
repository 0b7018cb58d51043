/*
 * Converts a level's buff list to and from JSON; list elements go through DataBuff's own
 * conversion, and absent keys leave fields unchanged.
 */
#include "Utils/BuffDaragon.h"

void from_json(const engine::Json& json, BuffDaragon& entry) {
  if (auto it = json.find("Level"); it != json.end()) entry.Level = it->get<int>();
  if (auto it = json.find("DataBuff"); it != json.end()) entry.DataBuff = it->get<std::vector<::DataBuff>>();
}

void to_json(engine::Json& json, const BuffDaragon& entry) {
  json = engine::Json{{"Level", entry.Level}, {"DataBuff", entry.DataBuff}};
}
