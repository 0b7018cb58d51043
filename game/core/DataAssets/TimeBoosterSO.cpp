/*
 * Reads a time booster's name and icon name, resolving the icon when IconSprite is called.
 */
#include "game/core/DataAssets/TimeBoosterSO.h"

#include "game/core/DataAssets/DataJson.h"

engine::Sprite TimeBoosterSO::IconSprite() const { return DataJson::ToSprite(_iconSprite); }

void from_json(const engine::Json& json, TimeBoosterSO& data) {
  DataJson::Read(json, "IconSprite", data._iconSprite);
  DataJson::Read(json, "Name", data._name);
}
