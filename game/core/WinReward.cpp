/*
 * Keeps the debt as one stored level number: Owe writes it, Collect swaps it for coins and orbs.
 */
#include "game/core/WinReward.h"

#include <fmt/format.h>

#include "game/core/UserData.h"

namespace WinReward {

void Owe(int wonLevel) { UserData::SetOwedWinRewardLevel(wonLevel); }

bool Collect(int coins, int orbs) {
  UserData::Transaction claim;
  // Makes a repeated claim pay nothing.
  if (UserData::OwedWinRewardLevel() == 0) return false;
  UserData::SetOwedWinRewardLevel(0);
  UserData::SetCoin(UserData::Coin() + coins);
  UserData::SetDragonOrb(UserData::DragonOrb() + orbs);
  return true;
}

std::optional<std::string> CollectOwedAtStart(int coins, int orbs) {
  // Read before Collect, which resets it to 0, so the toast can name it.
  const int level = UserData::OwedWinRewardLevel();
  if (!Collect(coins, orbs)) return std::nullopt;
  return fmt::format("Level {} reward collected: +{} coins, +{} Dragon Orb", level, coins, orbs);
}

}  // namespace WinReward
