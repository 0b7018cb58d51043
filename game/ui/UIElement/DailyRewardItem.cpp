/*
 * Fills one daily reward cell and pays it out. InitBtn, SetState and SetMask only touch the
 * visuals, while ShowEffect changes the player's boosters and coins. Both InitBtn and ShowEffect
 * read the day through Data(), which copes with a missing list or a bad index by returning an
 * empty record.
 */
#include "game/ui/UIElement/DailyRewardItem.h"

#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/UIHelpers.h"
#include "game/core/UserData.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/ItemReward.h"

namespace {

using Tool = Configs::TYPE_TOOL;

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* label = text.Get()) label->SetText(std::move(value));
}

// Maps a booster type to the reward type that GrantReward takes. The return after the switch
// covers values outside the four named ones.
Configs::TYPE_REWARD RewardOf(Tool type) {
  switch (type) {
    case Tool::SLIP: return Configs::TYPE_REWARD::TOOL_SLIP;
    case Tool::SORT: return Configs::TYPE_REWARD::TOOL_SORT;
    case Tool::SNIPER: return Configs::TYPE_REWARD::TOOL_SNIPER;
    case Tool::FREEZE: return Configs::TYPE_REWARD::TOOL_FREEZE;
  }
  return Configs::TYPE_REWARD::TOOL_RANDOM;
}

}  // namespace

const DailyRewardSO& DailyRewardItem::Data() const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const DailyRewardSO empty;
  if (!_data || _dataIndex < 0 || static_cast<std::size_t>(_dataIndex) >= _data->size()) return empty;
  return (*_data)[static_cast<std::size_t>(_dataIndex)];
}

void DailyRewardItem::InitBtn() {
  const DailyRewardSO& data = Data();
  SetText(_dayText, data.DayText());
  SetText(_coinText, std::to_string(data.RewardCoin()));
  SetText(_toolText, data.RewardTool());
  UIHelpers::SetActive(_coinIcon, data.RewardCoin() > 0);
  UIHelpers::SetActive(_toolIcon, data.NumberTool() > 0);
  // Without boosters the icon is already hidden, so its sprite is left alone.
  if (data.NumberTool() <= 0) return;
  engine::GameObject* icon = _toolIcon.Get();
  if (engine::UIImage* image = icon ? icon->GetComponent<engine::UIImage>() : nullptr) {
    image->SetSprite(data.ToolSprite());
    image->SetNativeSize();
  }
}

// Sets both visuals on each call, so going from AVAILABLE to CLAIMED swaps highlight for cover,
// and a state that is neither clears both.
void DailyRewardItem::SetState(Configs::DAILY_REWARD_STATE state) {
  UIHelpers::SetActive(_border, state == Configs::DAILY_REWARD_STATE::AVAILABLE);
  UIHelpers::SetActive(_mask, state == Configs::DAILY_REWARD_STATE::CLAIMED);
}

// Changes the cover without touching the highlight; the next SetState overwrites it.
void DailyRewardItem::SetMask(bool isLock) { UIHelpers::SetActive(_mask, isLock); }

// Each call pays again, as no claim is recorded here; the caller decides when a day is due. A
// missing UIManager skips the toast and the flying coins but not the payment.
void DailyRewardItem::ShowEffect() {
  const DailyRewardSO& data = Data();
  UIManager* ui = Singleton<UIManager>::Instance();
  if (data.NumberTool() > 0) {
    if (ui) ui->ShowToast("Got " + data.RewardTool() + "!");
    ItemReward::GrantReward(RewardOf(data.RewardToolType()), data.NumberTool());
    // Runs after the grant so that the HUD refresh comes once the new boosters have been added.
    BoosterHud::UpdateBooster();
  }
  if (data.RewardCoin() > 0) {
    UserData::SetCoin(UserData::Coin() + data.RewardCoin());
    engine::GameObject* icon = _coinIcon.Get();
    // Coins start at the coin icon, or at the cell itself when no icon is assigned.
    const engine::Vector3 from = icon ? icon->transform()->Position() : transform()->Position();
    if (ui) ui->ShowFlyItemEffect(Configs::FLY_ITEM_TYPE::COIN, from, 10);
  }
}

void DailyRewardItem::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_data));
  context.Read(fields, FIELD(_dataIndex));
  context.Read(fields, FIELD(_dayText));
  context.Read(fields, FIELD(_coinText));
  context.Read(fields, FIELD(_toolText));
  context.Read(fields, FIELD(_mask));
  context.Read(fields, FIELD(_border));
  context.Read(fields, FIELD(_coinIcon));
  context.Read(fields, FIELD(_toolIcon));
}
