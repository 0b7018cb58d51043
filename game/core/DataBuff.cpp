#include "game/core/DataBuff.h"

#include "game/core/DataAssets/DataJson.h"

#include <nlohmann/json.hpp>

// Remote tables are outside input: a number beyond int (or not whole) throws, and the caller
// keeps its defaults, where a plain conversion would be undefined.
void from_json(const engine::Json& json, DataBuff& buff) {
  DataJson::Read(json, "IdBuff", buff.IdBuff);
  DataJson::Read(json, "Point", buff.Point);
}

void to_json(engine::Json& json, const DataBuff& buff) {
  json = engine::Json{{"IdBuff", buff.IdBuff}, {"Point", buff.Point}};
}
