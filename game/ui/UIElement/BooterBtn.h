#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Boosters.h"

namespace engine {
class Text;
}  // namespace engine

// One booster button of the level HUD: shows the owned count ("+" when none) and uses the booster,
// or offers more of it when none is owned.
class BooterBtn : public engine::Component {
 public:
  static constexpr float INTRO_DELAY = 0.25f;
  static constexpr float INTRO_TIME = 0.5f;

  // The owned count of the button's booster; a type outside the four changes nothing.
  void CheckState();
  void OnClickBooterBtn();
  // Pops the button in from nothing (scaled time).
  void IntroduceButton();

  Configs::TYPE_TOOL Type() const { return _type; }

  void OnDisable() override;

  // Fields: "_type" (SLIP, SORT, SNIPER, FREEZE or its number), "_numberText" (@Text).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void ChangeState(int number);

  Configs::TYPE_TOOL _type = Configs::TYPE_TOOL::SLIP;
  engine::Ref<engine::Text> _numberText;
};
