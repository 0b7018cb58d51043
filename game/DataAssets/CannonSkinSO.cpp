/*
 * Fills _cannons from the JSON key of the same name.
 */
#include "DataAssets/CannonSkinSO.h"

#include "DataAssets/DataJson.h"

void from_json(const engine::Json& json, CannonSkinSO& data) { DataJson::Read(json, "_cannons", data._cannons); }
