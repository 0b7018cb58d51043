#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/PrincessPass.h"

namespace engine {
class GameObject;
}  // namespace engine

// The pass button of the home screen: locked below the pass's level, a badge while a reached tier
// is unclaimed, gone once the season has ended with nothing left to claim.
class ButtonPrincessPass : public engine::Component {
 public:
  void CheckState();
  void OnClickPrincessPass();

  Configs::PRINCESS_PASS_STATE State() const { return _state; }

  // Fields: "_lockedGroup", "_unlockedGroup", "_noti" (@object).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<engine::GameObject> _lockedGroup;
  engine::Ref<engine::GameObject> _unlockedGroup;
  engine::Ref<engine::GameObject> _noti;
  Configs::PRINCESS_PASS_STATE _state = Configs::PRINCESS_PASS_STATE::LOCKED;
};
