#pragma once
#include <cstdint>

// The Configs enums declared without their members, for headers that only pass them along: a
// member added to one then rebuilds only the files that use its members.
namespace Configs {

enum class BOX_ALIGNMENT : std::int32_t;
enum class BOX_SIZE : std::int32_t;
enum class CHEST_TIERS : std::int32_t;
enum class COLOR : std::int32_t;
enum class DAILY_REWARD_STATE : std::int32_t;
enum class DIRECTION : std::int32_t;
enum class FLY_ITEM_TYPE : std::int32_t;
enum class LOAD_TYPE : std::int32_t;
enum class MUSIC_INDEX : std::int32_t;
enum class POPUP_ACTION : std::int32_t;
enum class PRINCESS_ANIM_STATE : std::int32_t;
enum class PRINCESS_PASS_STATE : std::int32_t;
enum class SCENE_INDEX : std::int32_t;
enum class SETTING_BUTTON : std::int32_t;
enum class SOUND_INDEX : std::int32_t;
enum class TIME_BOOSTER_DISPAY_TIME : std::int32_t;
enum class TYPE_POPUP : std::int32_t;
enum class TYPE_REWARD : std::int32_t;
enum class TYPE_TOOL : std::int32_t;
enum class UPGRADE_ITEM_STATE : std::int32_t;
enum class UPGRAGE_TYPE : std::int32_t;

}  // namespace Configs
