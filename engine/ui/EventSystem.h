#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"

#include <string_view>
#include <vector>

namespace engine {

class Graphic;

// Routes the primary pointer to the UI: a raycast across the canvases that receive raycasts (the
// last drawn on top), pointer down to the topmost hit's handler, up and click back to the object
// that took the press, drags to the nearest drag handler once the pointer moved past the threshold
// (which cancels the click). Created with the first canvas; runs in the press phase.
class EventSystem final : public EngineSystem {
 public:
  // The current engine's (created on first use).
  static EventSystem& Get();
  // A UI raycast target lies under the pointer now. False without an engine or canvases. The
  // physics module's press filter and Utils.IsOverUI ask this.
  static bool IsPointerOverUI();
  static bool IsPointerOverUI(Vector2 screenPosition);

  // Raycast targets under a screen point (pixels, y down), topmost first. The list is reused: valid
  // until the next raycast, within the call.
  const std::vector<Graphic*>& RaycastAll(Vector2 screenPosition);

  // The object that took the current press; null between presses.
  GameObject* CurrentPressed() const { return data_.pointerPress.Get(); }
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Keyboard entry for the focused input field, fed by the player from platform text events.
  InputField* FocusedInputField() const;
  void SetFocusedInputField(InputField* field);
  void TypeText(std::string_view utf8);
  void Backspace();
  void SubmitText();

  void DispatchPresses() override;

 private:
  void PointerDown(Vector2 position);
  void PointerHeld(Vector2 position);
  void PointerUp(Vector2 position, bool cancelled);
  GameObject* TopHit(Vector2 position);

  std::vector<Graphic*> hits_;                  // RaycastAll's answer, its room kept
  std::vector<CanvasGraphics::Entry> entries_;  // one root canvas's graphics, likewise
  PointerEventData data_;
  Ref<GameObject> dragTarget_;
  Ref<InputField> focused_;
  bool pressing_ = false;
  bool eligibleForClick_ = false;
  float dragThreshold_ = 10.f;
};

}  // namespace engine
