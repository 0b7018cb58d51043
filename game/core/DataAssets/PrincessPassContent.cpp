/*
 * Reads a pass cell's chest tier and its rewards, which convert through RewardData's from_json; an
 * omitted tier stays NONE.
 */
#include "game/core/DataAssets/PrincessPassContent.h"

#include "game/core/Configs/Economy.h"
#include "game/core/DataAssets/DataJson.h"

// The header value-initialises the chest tier.
static_assert(Configs::CHEST_TIERS{} == Configs::CHEST_TIERS::NONE);

void from_json(const engine::Json& json, PrincessPassContent& data) {
  DataJson::ReadEnum(json, "_chestTiers", data._chestTiers, Configs::CHEST_TIERS_NAMES);
  DataJson::Read(json, "_rewardData", data._rewardData);
}
