/*
 * Reads a reward's kind, by name or number, and its amount; omitted members keep COIN and 0.
 */
#include "game/core/DataAssets/RewardData.h"

#include "game/core/Configs/Economy.h"
#include "game/core/DataAssets/DataJson.h"

// The header value-initialises the reward type.
static_assert(Configs::TYPE_REWARD{} == Configs::TYPE_REWARD::COIN);

void from_json(const engine::Json& json, RewardData& data) {
  DataJson::ReadEnum(json, "_typeReward", data._typeReward, Configs::TYPE_REWARD_NAMES);
  DataJson::Read(json, "_value", data._value);
}
