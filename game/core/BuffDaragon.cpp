#include "game/core/BuffDaragon.h"

#include "game/core/DataAssets/DataJson.h"

#include <nlohmann/json.hpp>

// Remote tables are outside input: a number beyond int (or not whole) throws, and the caller
// keeps its defaults, where a plain conversion would be undefined.
void from_json(const engine::Json& json, BuffDaragon& entry) {
  DataJson::Read(json, "Level", entry.Level);
  if (auto it = json.find("DataBuff"); it != json.end()) entry.DataBuff = it->get<std::vector<::DataBuff>>();
}

void to_json(engine::Json& json, const BuffDaragon& entry) {
  json = engine::Json{{"Level", entry.Level}, {"DataBuff", entry.DataBuff}};
}
