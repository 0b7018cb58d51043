/*
 * Fills the upgrade data from JSON, whose keys are capitalised and lack the fields' underscore.
 */
#include "DataAssets/UpgradeDataSO.h"

#include "DataAssets/DataJson.h"

void from_json(const engine::Json& json, UpgradeDataSO& data) {
  DataJson::Read(json, "Level", data._level);
  DataJson::Read(json, "DragonOrbPrice", data._dragonOrbPrice);
  DataJson::Read(json, "Description", data._description);
}
