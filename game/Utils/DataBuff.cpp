/*
 * Converts one buff entry to and from JSON; a key absent on reading keeps the field's current
 * value.
 */
#include "Utils/DataBuff.h"

void from_json(const engine::Json& json, DataBuff& buff) {
  if (auto it = json.find("IdBuff"); it != json.end()) buff.IdBuff = it->get<int>();
  if (auto it = json.find("Point"); it != json.end()) buff.Point = it->get<int>();
}

void to_json(engine::Json& json, const DataBuff& buff) {
  json = engine::Json{{"IdBuff", buff.IdBuff}, {"Point", buff.Point}};
}
