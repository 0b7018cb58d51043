/*
 * Fills a booster record from JSON and resolves its sprite name to an atlas sprite when asked.
 */
#include "game/core/DataAssets/BoosterDataSO.h"

#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/DataJson.h"

engine::Sprite BoosterDataSO::BoosterSprite() const { return DataJson::ToSprite(_boosterSprite); }

void from_json(const engine::Json& json, BoosterDataSO& data) {
  // Accepts a name from TYPE_TOOL_NAMES or its position; anything else throws and ends the read.
  DataJson::ReadEnum(json, "Type", data._type, Configs::TYPE_TOOL_NAMES);
  DataJson::Read(json, "BoosterName", data._boosterName);
  DataJson::Read(json, "BoosterPrice", data._boosterPrice);
  DataJson::Read(json, "BoosterDescription", data._boosterDescription);
  DataJson::Read(json, "BoosterSprite", data._boosterSprite);
}
