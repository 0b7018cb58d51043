/*
 * Reads the cannon list, converting entries through CannonSprites' own from_json.
 */
#include "game/core/DataAssets/CannonSkinSO.h"

#include "game/core/DataAssets/DataJson.h"

void from_json(const engine::Json& json, CannonSkinSO& data) { DataJson::Read(json, "_cannons", data._cannons); }
