#pragma once
#include <optional>
#include <string>

// A won level's reward is owed from the win until it is collected, so no moment of a crash can
// lose it or pay it twice.
namespace WinReward {

// What a won level pays: coins and dragon orbs (the doubled claim pays twice the coins).
inline constexpr int LEVEL_COIN = 40;
inline constexpr int LEVEL_ORB = 1;

// Stored with the win's level advance (call inside its UserData::Transaction).
void Owe(int wonLevel);
// Pays `coins` and `orbs` and clears the debt, all in one action; false (nothing paid) when no
// reward is owed.
bool Collect(int coins, int orbs);
// A reward still owed when the game starts (it died before the claim): paid once, giving the toast
// that tells the player; none when nothing was owed.
std::optional<std::string> CollectOwedAtStart(int coins, int orbs);

}  // namespace WinReward
