/*
 * Turns pointer events into the button's own events and keeps its pressed look in step. Pointer
 * down and up both go through SetPressed, which owns the pressed flag and the scale change, while
 * ApplyState works out the tint afresh from the current state. Clicks and direct calls share
 * Press, where interactability is checked before onClick is raised.
 */
#include "engine/ui/Button.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<EnumName<Button::Transition>, 3> kTransitions = {{{"None", Button::Transition::None},
                                                                       {"ColorTint", Button::Transition::ColorTint},
                                                                       {"Scale", Button::Transition::Scale}}};
}  // namespace

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Ends a press in progress, which also restores the scale. ApplyState still has to follow,
  // because SetPressed returns early when nothing was pressed.
  if (!on) SetPressed(false);
  ApplyState();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

Graphic* Button::TargetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::Press() {
  if (IsInteractable()) onClick.Emit();
}

void Button::OnPointerDown(const PointerEventData&) {
  onPointerDown.Emit();
  // Tested after the event has run, so a handler that disables the button also prevents the
  // pressed look.
  if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) {
  onPointerUp.Emit();
  // Not tied to interactability, so a button blocked while held still returns to rest.
  SetPressed(false);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnDisable() {
  SetPressed(false);
  // Has to come after SetPressed, whose ApplyState may set another tint.
  if (Graphic* g = TargetGraphic(); g && transition_ == Transition::ColorTint) g->SetTint(Color::White());
}

void Button::SetPressed(bool pressed) {
  // Protects restScale_: a second press would store the shrunken scale as the rest scale, taking 1
  // to 0.95 and then to 0.9025.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (transition_ == Transition::Scale && transform()) {
    // Taken at each press, so a scale set between presses is kept; one set while held is
    // overwritten on release.
    if (pressed) restScale_ = transform()->LocalScale();
    transform()->SetLocalScale(pressed ? restScale_ * pressedScale_ : restScale_);
  }
  ApplyState();
}

void Button::ApplyState() {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = TargetGraphic();
  if (!g) return;
  // The disabled colour wins over the pressed one, also when a canvas group is what blocks the
  // button.
  g->SetTint(!IsInteractable() ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
}

void Button::Deserialize(const Json& fields, PrefabContext& context) {
  context.Read(fields, "interactable", interactable_);
  context.ReadEnum(fields, "transition", transition_, std::span<const EnumName<Transition>>(kTransitions));
  context.Read(fields, "targetGraphic", targetGraphic_);
  context.Read(fields, "normalColor", normalColor_);
  context.Read(fields, "pressedColor", pressedColor_);
  context.Read(fields, "disabledColor", disabledColor_);
  context.Read(fields, "pressedScale", pressedScale_);
  AuthoredCalls::BindEvent(fields, "onClick", context, onClick, this);
  AuthoredCalls::BindEvent(fields, "onPointerDown", context, onPointerDown, this);
  AuthoredCalls::BindEvent(fields, "onPointerUp", context, onPointerUp, this);
}

}  // namespace engine
