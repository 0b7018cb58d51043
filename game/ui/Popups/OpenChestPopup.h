#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/DataAssets/RewardData.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonGraphic;
class Transform;
}  // namespace engine

class ItemReward;

// A chest of a pass cell: it waits closed, Open plays its opening and lets the rewards jump out as
// tokens, Get collects them and closes. The rewards were paid when the cell was claimed; the popup
// only shows them.
class OpenChestPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<OpenChestPopup> REGISTRATION;

  static constexpr int MAX_CHEST_TIER = 8;
  static constexpr float OPEN_DELAY = 0.75f;
  static constexpr float MOVE_IN_STEP = 0.2f;
  static constexpr float CLOSE_DELAY = 1.f;

  // The boosters of a random entry: distinct kinds whose amounts add up to `count`; the last kind
  // the pool can give takes whatever is left. Nothing for a count below 1.
  static std::vector<RewardData> GenerateRandomReward(int count);
  // `rewards` with every TOOL_RANDOM entry replaced, in place, by its split.
  static std::vector<RewardData> SplitRandomRewards(const std::vector<RewardData>& rewards);

  // Closed chest of tier `chestTiers` (clamped to 0..8) holding `rewards`.
  void SetInfo(const std::vector<RewardData>& rewards, int chestTiers);
  void SetRewardData(const std::vector<RewardData>& rewards);
  void OpenChest();
  void ReceiveReward();

  const std::vector<RewardData>& RewardDataList() const { return _rewardData; }
  const std::vector<engine::Ref<ItemReward>>& ListActive() const { return _listActive; }

  // Fields: "_itemRewards" (@ItemReward list), "_rewardStart" (@transform), "_animation"
  // (@SkeletonGraphic), "_btnGet", "_btnOpen" (@object), "_chestEffect" (@ParticleSystem), plus
  // the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void ShowRewards();

  std::vector<engine::Ref<ItemReward>> _itemRewards;
  engine::Ref<engine::Transform> _rewardStart;
  engine::Ref<engine::SkeletonGraphic> _animation;
  engine::Ref<engine::GameObject> _btnGet;
  engine::Ref<engine::GameObject> _btnOpen;
  engine::Ref<engine::ParticleSystem> _chestEffect;
  std::vector<RewardData> _rewardData;
  std::vector<engine::Ref<ItemReward>> _listActive;
};
