/*
 * Draws one step of the upgrade ladder and handles the tap that buys it. SetupUpgradeItem compares
 * the step's level with the princess level in UserData, stores the resulting state and price, and
 * picks the matching half of each look pair. OnClickUnlock relies on that stored state, so setup
 * has to run again after the princess level changes; a purchase tells the popup through
 * UpdateUpgradeItem. Null references are skipped, so a prefab may leave parts out.
 */
#include "game/ui/UIElement/UpgradeItem.h"

#include <string>
#include <vector>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/UIHelpers.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/UpgradePopup.h"

namespace {

using State = Configs::UPGRADE_ITEM_STATE;

// An empty sprite name keeps the current sprite, yet the native size is applied either way. k must
// be 0 or 1, as it indexes the pair without a check.
void SetLook(const engine::Ref<engine::UIImage>& image, const std::array<std::string, 2>& sprites, int k) {
  engine::UIImage* target = image.Get();
  if (!target) return;
  const std::string& name = sprites[static_cast<std::size_t>(k)];
  if (!name.empty()) target->SetSprite(name);
  target->SetNativeSize();
}

void SetText(const engine::Ref<engine::Text>& text, std::string value, engine::Color color) {
  engine::Text* label = text.Get();
  if (!label) return;
  label->SetText(std::move(value));
  label->SetColor(color);
}

void ShowToast(const std::string& message) {
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowToast(message);
}

// Authored pairs are lists of two; anything shorter leaves the rest empty.
template <typename T>
void ReadPair(engine::PrefabContext& context, const engine::Json& fields, std::string_view key, std::array<T, 2>& out) {
  std::vector<T> list;
  // A failed read returns early, so the pair keeps its defaults, such as white for _textColors.
  if (!context.Read(fields, key, list)) return;
  for (std::size_t i = 0; i < out.size() && i < list.size(); ++i) out[i] = list[i];
}

}  // namespace

void UpgradeItem::SetupUpgradeItem(const UpgradeDataSO& data, UpgradePopup* popup) {
  _price = data.DragonOrbPrice();
  _popup = popup;
  _level = data.Level();
  const int princess = UserData::PrincessLevel();
  // With the princess at level 4, steps up to 4 are unlocked, step 5 is current and step 6 onwards
  // is locked.
  if (princess >= _level) _state = State::UNLOCKED;
  else if (_level == princess + 1) _state = State::CURRENT;
  else _state = State::LOCKED;
  const int k = _state == State::CURRENT ? 0 : 1;
  const engine::Color color = _textColors[static_cast<std::size_t>(k)];
  SetText(_indexText, std::to_string(_level), color);
  SetLook(_dotImg, _dotSprites, k);
  SetLook(_indexFrame, _indexFrameSprites, k);
  SetLook(_upgradeFrame, _upgradeFrameSprites, k);
  SetText(_descriptionText, data.Description(), color);
  const bool owned = _state == State::UNLOCKED;
  if (engine::GameObject* button = _unlockBtn.Get()) button->SetActive(!owned);
  if (engine::GameObject* tick = _tick.Get()) tick->SetActive(owned);
  // An owned step stops here: its button was just hidden, so the background, orb and price below
  // are left as they were.
  if (owned) return;
  if (engine::GameObject* button = _unlockBtn.Get()) {
    engine::Ref<engine::UIImage> background(button->GetComponent<engine::UIImage>());
    SetLook(background, _unlockBgSprites, k);
  }
  SetLook(_dragonOrb, _dragonOrbSprites, k);
  if (engine::Text* price = _priceText.Get()) price->SetText(std::to_string(_price));
}

void UpgradeItem::OnClickUnlock() {
  UIHelpers::PlayClickSound();
  // An owned step has no button; only the next step can be bought.
  if (_state == State::UNLOCKED) return;
  if (_state == State::LOCKED) {
    ShowToast("Unlock Before Level!");
    return;
  }
  if (UserData::DragonOrb() < _price) {
    ShowToast("Not Enough Dragon Orb!");
    return;
  }
  // Lives until the function returns, so the level and orb writes below fall within its scope.
  UserData::Transaction purchase;
  UserData::SetPrincessLevel(UserData::PrincessLevel() + 1);
  ShowToast("Level Up");
  UserData::SetDragonOrb(UserData::DragonOrb() - _price);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->UpdateDragonOrbText();
  // Copied first because the popup's refresh may set this item up again and change _level; the
  // last write must still name the step just bought. With the princess at 4 and this step at 5,
  // both level writes store 5.
  const int level = _level;
  if (UpgradePopup* popup = _popup.Get()) popup->UpdateUpgradeItem();
  UserData::SetPrincessLevel(level);
}

void UpgradeItem::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_indexText));
  context.Read(fields, FIELD(_dotImg));
  ReadPair(context, fields, "_dotSprites", _dotSprites);
  context.Read(fields, FIELD(_indexFrame));
  ReadPair(context, fields, "_indexFrameSprites", _indexFrameSprites);
  context.Read(fields, FIELD(_upgradeFrame));
  ReadPair(context, fields, "_upgradeFrameSprites", _upgradeFrameSprites);
  context.Read(fields, FIELD(_descriptionText));
  context.Read(fields, FIELD(_unlockBtn));
  ReadPair(context, fields, "_unlockBgSprites", _unlockBgSprites);
  context.Read(fields, FIELD(_tick));
  context.Read(fields, FIELD(_dragonOrb));
  ReadPair(context, fields, "_dragonOrbSprites", _dragonOrbSprites);
  ReadPair(context, fields, "_textColors", _textColors);
  context.Read(fields, FIELD(_priceText));
}
