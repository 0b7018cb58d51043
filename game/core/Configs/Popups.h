/*
 * Numbers the popups and the actions taken in them, and pairs both enums with name tables whose
 * positions equal the enum values. ToString turns an action into its text by using the value as an
 * index through detail::NameOf, so enum and table must change together.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Configs/Names.h"

// Popups and what the player did in one. Enum values are stored and sent as numbers, so members
// keep their declaration order.
namespace Configs {

enum class POPUP_ACTION : std::int32_t { OPEN, CLOSE, USE_COIN, USE_ADS };
// New members belong at the end: one inserted in the middle would renumber the members after it
// and change what stored numbers mean.
enum class TYPE_POPUP : std::int32_t {
  COUNTINUE_POPUP,
  DAILY_REWARD_POPUP,
  GET_MORE_BOOSTER_POPUP,
  GIVE_UP_POPUP,
  LOSE_POPUP,
  OPEN_CHEST_POPUP,
  PAUSE_POPUP,
  PRINCESS_PASS_INTRO,
  PRINCESS_PASS_POPUP,
  PRINCESS_PASS_PURCHASE,
  RATING,
  REFILL_POPUP,
  REPLAY_POPUP,
  REWARD_ALT_OFFER_POPUP,
  SETTING_POPUP,
  SHOP_POPUP,
  UNLOCK_SLOT,
  UPGRADE_POPUP,
  WIN_POPUP
};

// Entry i names the action with value i, so USE_COIN, value 2, reads "USE_COIN".
inline constexpr std::array<std::string_view, 4> POPUP_ACTION_NAMES{"OPEN", "CLOSE", "USE_COIN", "USE_ADS"};
// Same order as TYPE_POPUP, 19 entries for values 0 to 18. A table left shorter than the enum
// still compiles, and NameOf would then give the extra members as bare numbers.
inline constexpr std::array<std::string_view, 19> TYPE_POPUP_NAMES{"COUNTINUE_POPUP",
                                                                   "DAILY_REWARD_POPUP",
                                                                   "GET_MORE_BOOSTER_POPUP",
                                                                   "GIVE_UP_POPUP",
                                                                   "LOSE_POPUP",
                                                                   "OPEN_CHEST_POPUP",
                                                                   "PAUSE_POPUP",
                                                                   "PRINCESS_PASS_INTRO",
                                                                   "PRINCESS_PASS_POPUP",
                                                                   "PRINCESS_PASS_PURCHASE",
                                                                   "RATING",
                                                                   "REFILL_POPUP",
                                                                   "REPLAY_POPUP",
                                                                   "REWARD_ALT_OFFER_POPUP",
                                                                   "SETTING_POPUP",
                                                                   "SHOP_POPUP",
                                                                   "UNLOCK_SLOT",
                                                                   "UPGRADE_POPUP",
                                                                   "WIN_POPUP"};

// A value cast from 4 lies past the last name and comes back as "4".
inline std::string ToString(POPUP_ACTION value) { return detail::NameOf(POPUP_ACTION_NAMES, value); }

}  // namespace Configs
