/*
 * Reads both tracks of a pass tier through PrincessPassContent's from_json.
 */
#include "game/core/DataAssets/PrincessPassDataSO.h"

#include "game/core/DataAssets/DataJson.h"

void from_json(const engine::Json& json, PrincessPassDataSO& data) {
  DataJson::Read(json, "_nornalContent", data._nornalContent);
  DataJson::Read(json, "_vipContent", data._vipContent);
}
