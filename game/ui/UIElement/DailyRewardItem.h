#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/DataAssets/DailyRewardSO.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One day of the daily reward: its texts and icons from the day's data, the highlight of the next
// claim and the cover of a claimed day.
class DailyRewardItem : public engine::Component {
 public:
  void InitBtn();
  // The highlight shows exactly for AVAILABLE, the cover exactly for CLAIMED.
  void SetState(Configs::DAILY_REWARD_STATE state);
  void SetMask(bool isLock);
  // Pays the day's boosters (with a toast) and coins (with coins flying to their counter).
  void ShowEffect();

  // The day's record; an empty one when the authored index is outside the list.
  const DailyRewardSO& Data() const;

  // Fields: "_data" ("data:" list of days) with "_dataIndex" (the cell's day), "_dayText", "_coinText",
  // "_toolText" (@Text), "_mask", "_border", "_coinIcon", "_toolIcon" (@object).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::shared_ptr<const std::vector<DailyRewardSO>> _data;
  int _dataIndex = 0;
  engine::Ref<engine::Text> _dayText;
  engine::Ref<engine::Text> _coinText;
  engine::Ref<engine::Text> _toolText;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<engine::GameObject> _border;
  engine::Ref<engine::GameObject> _coinIcon;
  engine::Ref<engine::GameObject> _toolIcon;
};
