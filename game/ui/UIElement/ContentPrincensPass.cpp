/*
 * Shows one pass reward and remembers whether it was claimed. SetData binds the cell once,
 * building its preference key and loading the stored claim, then passes on to UpdateState, which
 * derives the button, mask and received icon from three flags: claimed, unlocked and premium.
 * OnReceived sets the claimed flag, stores it under the same key and redraws, so SetData has to
 * come first.
 */
#include "game/ui/UIElement/ContentPrincensPass.h"

#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Economy.h"
#include "game/core/UIHelpers.h"

namespace {

using Reward = Configs::TYPE_REWARD;
using Chest = Configs::CHEST_TIERS;

}  // namespace

std::string ContentPrincensPass::PreviewText(const RewardData& reward) {
  const std::string value = std::to_string(reward.Value());
  switch (reward.TypeReward()) {
    case Reward::COIN: return value;
    case Reward::FREE_HEART_TIME: return value + "H";
    default: return "X" + value;
  }
}

void ContentPrincensPass::SetData(const PrincessPassContent& content, int tier, bool unlocked, bool isPremiumUser) {
  // An empty key marks an unbound cell. Later calls ignore content and tier and refresh only the
  // two flags.
  if (_key.empty()) {
    _data = content;
    _id = tier;
    UpdatePreview();
    // Tier 3 on the vip track gives "PrincessPass_vip_3". Changing the format would orphan claims
    // already stored.
    _key = (_isVip ? VIP_KEY : NORMAL_KEY) + std::to_string(tier);
    _isReceived = engine::PreferencesStore::Current().GetInt(_key, 0) == 1;
  }
  _isPremiumUser = isPremiumUser;
  _isUnlocked = unlocked;
  UpdateState();
}

void ContentPrincensPass::UpdatePreview() {
  const auto& rewards = _data.RewardData();
  engine::UIImage* preview = _preview.Get();
  if (rewards.empty()) return;
  // Several rewards appear as one chest, with WOOD standing in when no chest tier is set; a single
  // reward shows its own icon and amount.
  if (rewards.size() > 1) {
    const Chest tier = _data.ChestTiers() == Chest::NONE ? Chest::WOOD : _data.ChestTiers();
    if (preview && _rewardAssets) preview->SetSprite(_rewardAssets->GetChestSprite(static_cast<int>(tier)));
    if (engine::Text* text = _textValue.Get()) text->SetText("X1");
  } else {
    if (preview && _rewardAssets)
      preview->SetSprite(_rewardAssets->GetRewardSprite(static_cast<int>(rewards.front().TypeReward())));
    if (engine::Text* text = _textValue.Get()) text->SetText(PreviewText(rewards.front()));
  }
  if (preview) preview->SetNativeSize();
}

void ContentPrincensPass::UpdateState() {
  // The mask depends on the premium track alone, so a vip cell can be masked even when its tier is
  // reached.
  const bool locked = _isVip && !_isPremiumUser;
  UIHelpers::SetActive(_lockMask, locked);
  if (_isUnlocked) {
    UIHelpers::SetActive(_btnGet, !_isReceived && !locked);
    UIHelpers::SetActive(_iconReceived, _isReceived);
  } else {
    UIHelpers::SetActive(_btnGet, false);
    UIHelpers::SetActive(_iconReceived, false);
  }
}

bool ContentPrincensPass::OnReceived() {
  if (_isReceived) return false;
  _isReceived = true;
  engine::PreferencesStore::Current().SetInt(_key, 1);
  UpdateState();
  return true;
}

void ContentPrincensPass::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_isVip));
  context.Read(fields, FIELD(_preview));
  context.Read(fields, FIELD(_btnGet));
  context.Read(fields, FIELD(_textValue));
  context.Read(fields, FIELD(_lockMask));
  context.Read(fields, FIELD(_iconReceived));
  context.Read(fields, FIELD(_rewardAssets));
}
