/*
 * Reads a shop row's booster and price; an omitted price stays 0.
 */
#include "game/core/DataAssets/DataBooterSO.h"

#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/DataJson.h"

void from_json(const engine::Json& json, DataBooterSO& data) {
  DataJson::ReadEnum(json, "_type_tool", data._type_tool, Configs::TYPE_TOOL_NAMES);
  DataJson::Read(json, "_prices", data._prices);
}
