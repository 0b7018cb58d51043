#pragma once
#include <array>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/UpgradeDataSO.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

class UpgradePopup;

// One step of the princess's upgrade ladder: owned (tick), the next to buy (price button) or
// locked behind an earlier step. Look pairs are [0] for the next step, [1] for the others.
class UpgradeItem : public engine::Component {
 public:
  void SetupUpgradeItem(const UpgradeDataSO& data, UpgradePopup* popup);
  // Buys the step: in order only, for its price in dragon orbs.
  void OnClickUnlock();

  Configs::UPGRADE_ITEM_STATE State() const { return _state; }
  int Price() const { return _price; }
  int Level() const { return _level; }

  // Fields: "_indexText", "_descriptionText", "_priceText" (@Text; the first two optional),
  // "_dotImg", "_indexFrame", "_upgradeFrame", "_dragonOrb" (@Image; the first three optional),
  // "_unlockBtn", "_tick" (@object), sprite pairs "_dotSprites", "_indexFrameSprites",
  // "_upgradeFrameSprites", "_unlockBgSprites", "_dragonOrbSprites", colours "_textColors".
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  using SpritePair = std::array<std::string, 2>;

  engine::Ref<engine::Text> _indexText;
  engine::Ref<engine::UIImage> _dotImg;
  SpritePair _dotSprites;
  engine::Ref<engine::UIImage> _indexFrame;
  SpritePair _indexFrameSprites;
  engine::Ref<engine::UIImage> _upgradeFrame;
  SpritePair _upgradeFrameSprites;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::GameObject> _unlockBtn;
  SpritePair _unlockBgSprites;
  engine::Ref<engine::GameObject> _tick;
  engine::Ref<engine::UIImage> _dragonOrb;
  SpritePair _dragonOrbSprites;
  std::array<engine::Color, 2> _textColors{engine::Color::White(), engine::Color::White()};
  engine::Ref<engine::Text> _priceText;
  Configs::UPGRADE_ITEM_STATE _state = Configs::UPGRADE_ITEM_STATE::LOCKED;
  int _price = 0;
  engine::Ref<UpgradePopup> _popup;
  int _level = 0;
};
