/*
 * Plays a chest opening and presents its rewards as tokens. SetInfo settles the reward list and
 * holds the chest still at the start of its animation. OpenChest sets it moving, fills the tokens
 * and schedules ShowRewards, which sends them out and reveals the button for ReceiveReward; that
 * step notifies the tokens and closes the popup after a delay. _rewardData keeps the settled
 * rewards, while _listActive keeps just the tokens in use, which the last two steps walk.
 */
#include "game/ui/Popups/OpenChestPopup.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Configs/Economy.h"
#include "game/core/UIHelpers.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/ItemReward.h"

const PopupRegistration<OpenChestPopup> OpenChestPopup::REGISTRATION{
    "OpenChestPopup",
    {.opening = PopupOpening::FadeIn, .pauses = false, .canvas = PopupCanvas::Overlay, .topBars = std::nullopt},
    {{"OpenChest", &OpenChestPopup::OpenChest}, {"ReceiveReward", &OpenChestPopup::ReceiveReward}}};

namespace {

using Reward = Configs::TYPE_REWARD;

}  // namespace

// Draws a kind and an amount until the count is spent, so the amounts add up to it. A count of 5
// may draw 3, leaving 2, then 1 and 1: three kinds. Zero or less gives an empty list.
std::vector<RewardData> OpenChestPopup::GenerateRandomReward(int count) {
  std::vector<Reward> pool{Reward::TOOL_SLIP, Reward::TOOL_FREEZE, Reward::TOOL_SNIPER, Reward::TOOL_SORT};
  std::vector<RewardData> rewards;
  while (count > 0 && !pool.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    // Range leaves out its upper bound, so a draw from 2 or more takes less than the whole count
    // and leaves some for another kind. A count of 1 has no such range and is handled apart.
    int amount = count == 1 ? 1 : engine::Random::Range(1, count);
    // Four kinds cannot always spend a count of five or more one draw at a time.
    if (pool.size() == 1) amount = count;
    rewards.emplace_back(pool[static_cast<std::size_t>(pick)], amount);
    // Removing the drawn kind keeps the kinds distinct within one split; it must follow the read
    // of pool[pick] above.
    pool.erase(pool.begin() + pick);
    count -= amount;
  }
  return rewards;
}

// Fixed rewards pass through in order, and a random one is replaced in place by its parts. A
// random reward of 2 becomes two different kinds with 1 each.
std::vector<RewardData> OpenChestPopup::SplitRandomRewards(const std::vector<RewardData>& rewards) {
  std::vector<RewardData> split;
  for (const RewardData& reward : rewards) {
    if (reward.TypeReward() != Reward::TOOL_RANDOM) {
      split.push_back(reward);
      continue;
    }
    for (const RewardData& part : GenerateRandomReward(reward.Value())) split.push_back(part);
  }
  return split;
}

void OpenChestPopup::SetRewardData(const std::vector<RewardData>& rewards) {
  // The random draw happens once here, and the tokens later read this stored result instead of
  // drawing again.
  _rewardData = SplitRandomRewards(rewards);
}

void OpenChestPopup::SetInfo(const std::vector<RewardData>& rewards, int chestTiers) {
  _listActive.clear();
  for (const auto& token : _itemRewards)
    if (ItemReward* item = token.Get()) item->gameObject()->SetActive(false);
  SetRewardData(rewards);
  // Clamped because the tier builds the skin name and the scale below.
  const int tier = std::clamp(chestTiers, 0, MAX_CHEST_TIER);
  if (engine::SkeletonGraphic* chest = _animation.Get()) {
    chest->GetSkeleton().SetSkin(fmt::format("Chest{}", tier));
    engine::AnimationState& state = chest->GetAnimationState();
    state.SetAnimation(0, "open", false);
    // Queued behind "open", so the chest moves on to the looping idle by itself.
    state.AddAnimation(0, "idle", true, 0.f);
    // Time scale 0 freezes the chest at the start of "open" until OpenChest sets it to 1.
    state.SetTimeScale(0.f);
    // Tier 0 gives 0.5 and each tier adds 0.05, so tier 2 gives 0.6.
    const float scale = 0.5f + 0.05f * static_cast<float>(tier);
    chest->transform()->SetLocalScale({scale, scale, scale});
  }
  UIHelpers::SetActive(_btnGet, false);
  UIHelpers::SetActive(_btnOpen, true);
}

void OpenChestPopup::OpenChest() {
  UIHelpers::SetActive(_btnOpen, false);
  if (engine::SkeletonGraphic* chest = _animation.Get()) chest->GetAnimationState().SetTimeScale(1.f);
  _listActive.clear();
  for (std::size_t i = 0; i < _rewardData.size(); ++i) {
    // Rewards and tokens are paired by index, so surplus rewards get no token and surplus tokens
    // stay hidden.
    ItemReward* item = i < _itemRewards.size() ? _itemRewards[i].Get() : nullptr;
    if (!item) {
      // Paid at the claim all the same; only the token to show it is missing.
      engine::Log::Warning(fmt::format("OpenChestPopup: no token for reward {}", i + 1));
      continue;
    }
    item->gameObject()->SetActive(true);
    item->SetInfo(_rewardData[i].TypeReward(), _rewardData[i].Value());
    _listActive.emplace_back(item);
  }
  engine::Ref<OpenChestPopup> self(this);
  engine::Tweens::DelayedCall(
      self, OPEN_DELAY,
      [self] {
        if (OpenChestPopup* popup = self.Get()) popup->ShowRewards();
      },
      true);
}

void OpenChestPopup::ShowRewards() {
  if (engine::ParticleSystem* effect = _chestEffect.Get()) effect->Play();
  // Without a start marker the tokens set out from the popup's own position.
  const engine::Vector3 start = _rewardStart ? _rewardStart->Position() : transform()->Position();
  // The second argument grows with the index: 0 for the first token, two steps for the third, so
  // they do not all move alike.
  for (std::size_t i = 0; i < _listActive.size(); ++i)
    if (ItemReward* item = _listActive[i].Get()) item->MoveIn(start, MOVE_IN_STEP * static_cast<float>(i));
  UIHelpers::SetActive(_btnGet, true);
}

void OpenChestPopup::ReceiveReward() {
  // Hidden at once, so a second press during the closing delay does not notify the tokens again.
  UIHelpers::SetActive(_btnGet, false);
  for (const auto& token : _listActive)
    if (ItemReward* item = token.Get()) item->OnReceived();
  engine::Ref<OpenChestPopup> self(this);
  engine::Tweens::DelayedCall(
      self, CLOSE_DELAY,
      [self] {
        if (OpenChestPopup* popup = self.Get()) popup->OnClickHide(true, nullptr);
      },
      true);
}

void OpenChestPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_itemRewards));
  context.Read(fields, FIELD(_rewardStart));
  context.Read(fields, FIELD(_animation));
  context.Read(fields, FIELD(_btnGet));
  context.Read(fields, FIELD(_btnOpen));
  context.Read(fields, FIELD(_chestEffect));
}
