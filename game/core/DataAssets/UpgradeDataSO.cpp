/*
 * Fills one upgrade step from JSON, handing each key and its target field to DataJson::Read.
 */
#include "game/core/DataAssets/UpgradeDataSO.h"

#include "game/core/DataAssets/DataJson.h"

void from_json(const engine::Json& json, UpgradeDataSO& data) {
  DataJson::Read(json, "Level", data._level);
  DataJson::Read(json, "DragonOrbPrice", data._dragonOrbPrice);
  DataJson::Read(json, "Description", data._description);
}
