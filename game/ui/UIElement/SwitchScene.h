#pragma once
#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

// The iris scene transition: a window in a full-screen cover that shrinks to nothing to cover the
// screen and grows again to reveal it. Every animation ignores the time scale.
class SwitchScene : public engine::Component {
 public:
  static constexpr float DURATION = 0.5f;
  static constexpr float OPEN_SCALE = 10.f;

  // Covers (isShow) or reveals the screen, then runs `callback`; a cover with autoHide reveals by
  // itself afterwards, a reveal hides the transition object. A new request cuts the running one.
  void ShowSwitchEffect(bool isShow, bool autoHide, std::function<void()> callback);

  engine::RectTransform* Effect() const { return _effect.Get(); }
  engine::Vector2 DefaultSize() const { return _defaultSize; }

  void Awake() override;
  // "_effect": reference to the window's rectangle.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Vector2 OpenSize() const { return _defaultSize * OPEN_SCALE; }
  void OnEffectComplete(bool isShow, bool autoHide);

  engine::Ref<engine::RectTransform> _effect;
  engine::Vector2 _defaultSize;
};
