#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

// A number label that counts from the shown value to a new one in real time, with a particle burst
// before a rise.
class AnimateText : public engine::Component {
 public:
  static constexpr float DURATION = 1.f;
  static constexpr float DELAY = 0.75f;

  // Counts to `value` (isAnimate, while active in the scene) or shows it at once; a running count
  // stops where it is and the new one starts from there.
  void SetText(int value, bool isAnimate);

  int CurrentValue() const { return _currentValue; }
  bool IsCounting() const { return static_cast<bool>(_count); }
  // The label: the authored one, else the Text on this object.
  engine::Text* MyTex();

  void OnDisable() override;

  // Fields: "_effect" (@ParticleSystem, optional), "_text" (@Text, optional).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine CountTo(int value);
  void Show(int value);
  void StopCount();

  engine::Ref<engine::ParticleSystem> _effect;
  engine::Ref<engine::Text> _text;
  int _currentValue = 0;
  engine::RoutineHandle _count;
};
