#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// A pressable control. onClick runs on a press and release over it (no drag in between) while it
// is interactable and every canvas group above allows interaction; onPointerDown / onPointerUp run
// on every press and release, like press triggers set in a template. The transition tints the
// target graphic or scales this object while pressed.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  using Component::OnPointerDown;
  enum class Transition { None, ColorTint, Scale };

  Event<> onClick;
  Event<> onPointerDown;
  Event<> onPointerUp;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and allowed by the canvas groups above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  // The graphic tinted by the colour transition; the image on this object when unset.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  Color NormalColor() const { return normalColor_; }
  void SetNormalColor(Color c) { normalColor_ = c; }
  Color PressedColor() const { return pressedColor_; }
  void SetPressedColor(Color c) { pressedColor_ = c; }
  Color DisabledColor() const { return disabledColor_; }
  void SetDisabledColor(Color c) { disabledColor_ = c; }
  float PressedScale() const { return pressedScale_; }
  void SetPressedScale(float s) { pressedScale_ = s; }

  // Runs onClick as a click would (keyboard, tests, tools), when interactable.
  void Press();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

  void OnEnable() override { ApplyState(); }
  // Keeps the tint in step with canvas groups that change interactability.
  void LateUpdate() override { ApplyState(); }
  void OnDisable() override;

  // Fields: "interactable", "transition" ("None" | "ColorTint" | "Scale"), "targetGraphic" ("@id"),
  // "normalColor", "pressedColor", "disabledColor", "pressedScale", and authored calls "onClick",
  // "onPointerDown", "onPointerUp" (see AuthoredCalls).
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  void ApplyState();
  void SetPressed(bool pressed);

  bool interactable_ = true;
  bool pressed_ = false;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale_ = 0.95f;
  Vector3 restScale_{1, 1, 1};
};

}  // namespace engine
