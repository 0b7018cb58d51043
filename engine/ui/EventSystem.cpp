/*
 * Turns the state of mouse button 0 into pointer events on UI objects, and passes typed text to
 * the focused input field. Each press runs PointerDown, then PointerHeld while the button stays
 * down, then PointerUp, with data_, dragTarget_ and the two flags carrying the press between
 * frames. Targets come from RaycastAll, which reads the same graphics list as drawing but
 * backwards, and HandlerObject then climbs from the hit to an object that implements the event.
 * Objects remembered across frames are held as Ref, because handlers may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace engine {
namespace {
// The first object from `from` upwards with an enabled component implementing I.
template <typename I>
GameObject* HandlerObject(GameObject* from) {
  // Starts with `from` itself. Disabled handlers are passed over, so the event can go to a parent
  // instead.
  for (GameObject* o = from; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroying()) return o;
  return nullptr;
}

// Calls every enabled I on `target`; handlers may destroy objects, so they are re-resolved. The
// handles are kept on the stack: a tap allocates nothing (an object has a handful of handlers).
template <typename I, typename Call>
void Execute(GameObject* target, Call&& call) {
  if (!target) return;
  constexpr std::size_t kInline = 16;
  std::array<Ref<Component>, kInline> inlined;
  std::vector<Ref<Component>> more;
  std::size_t count = 0;
  // Handlers are gathered before the first one is called, since a handler that adds or removes
  // components would disturb this loop.
  for (const auto& c : target->Components()) {
    if (!dynamic_cast<I*>(c.get())) continue;
    if (count < kInline) {
      inlined[count++] = c.get();
    } else {
      more.emplace_back(c.get());
    }
  }
  auto invoke = [&call](const Ref<Component>& ref) {
    Component* c = ref.Get();
    // Checked just before each call, so a handler that an earlier one disabled or destroyed is
    // skipped.
    if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) return;
    call(*dynamic_cast<I*>(c));
  };
  for (std::size_t i = 0; i < count; ++i) invoke(inlined[i]);
  for (const auto& ref : more) invoke(ref);
}

// An object counts as within itself; a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

EventSystem& EventSystem::Get() { return Engine::Current().GetOrAddSystem<EventSystem>(); }

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::MousePosition()); }

bool EventSystem::IsPointerOverUI(Vector2 screenPosition) {
  if (!Engine::HasCurrent()) return false;
  // Looks the system up without creating it, so a mere query has no side effects on the engine.
  EventSystem* system = Engine::Current().FindSystem<EventSystem>();
  return system && !system->RaycastAll(screenPosition).empty();
}

const std::vector<Graphic*>& EventSystem::RaycastAll(Vector2 screen) {
  hits_.clear();
  CanvasSystem* canvases = Engine::Current().FindSystem<CanvasSystem>();
  if (!canvases) return hits_;
  const auto& roots = canvases->RootCanvasesInDrawOrder();
  // Both loops run backwards because the lists are in draw order: what is painted last lies on top
  // and must come first in hits_.
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    if (!(*root)->ReceivesRaycasts()) continue;
    CanvasGraphics::Collect(**root, entries_);
    const auto& entries = entries_;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (!e->blocksRaycasts || !e->graphic->RaycastTarget()) continue;
      // The clip is in screen pixels, so it is tested before the point is converted.
      if (e->clip && !e->clip->Contains(screen)) continue;
      const RectTransform* rt = e->graphic->GetRectTransform();
      if (!rt) continue;
      // The screen point is placed at the graphic's own depth and then taken into its local space,
      // so HitTest need not deal with the object's position, rotation or scale.
      const Vector3 local = rt->InverseTransformPoint((*root)->ScreenToWorld(screen, rt->Position().z));
      if (e->graphic->HitTest({local.x, local.y})) hits_.push_back(e->graphic);
    }
  }
  return hits_;
}

GameObject* EventSystem::TopHit(Vector2 position) {
  const auto& hits = RaycastAll(position);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::DispatchPresses() {
  const Vector2 position = Input::MousePosition();
  // These run in order within one frame, so a press and release that both fall in it still give a
  // down, an up and possibly a click. The second test skips the frame of the press itself. The
  // last one catches a button that is no longer held though no release was reported, and ends the
  // press as cancelled.
  if (Input::GetMouseButtonDown(0)) PointerDown(position);
  if (pressing_ && Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) PointerHeld(position);
  if (pressing_ && Input::GetMouseButtonUp(0)) PointerUp(position, false);
  if (pressing_ && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) PointerUp(position, true);
}

void EventSystem::PointerDown(Vector2 position) {
  GameObject* target = TopHit(position);
  data_ = {};
  data_.position = data_.pressPosition = position;
  data_.pointerCurrent = target;
  // Pressing outside the focused field ends its editing; pressing the field or one of its children
  // does not. A press on empty space has a null target and counts as outside.
  if (InputField* field = focused_.Get(); field && !IsWithin(target, field->gameObject()))
    field->DeactivateInputField();
  GameObject* pressed = HandlerObject<IPointerDownHandler>(target);
  data_.pointerPress = pressed;
  Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // Without a down handler, the nearest click handler takes the press, so objects that implement
  // just the click still work.
  if (!pressed) data_.pointerPress = HandlerObject<IPointerClickHandler>(target);
  dragTarget_ = HandlerObject<IDragHandler>(target);
  pressing_ = true;
  eligibleForClick_ = true;
}

void EventSystem::PointerHeld(Vector2 position) {
  // Must come before position is overwritten, as the delta is measured from the previous frame's
  // point.
  data_.delta = position - data_.position;
  data_.position = position;
  GameObject* drag = dragTarget_.Get();
  if (!drag) return;
  // Distance is taken from where the press began, not from the last frame. With the default
  // threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10 pixels away.
  // Once set, dragging stays on even if the pointer comes back.
  if (!data_.dragging && (position - data_.pressPosition).Magnitude() >= dragThreshold_) {
    data_.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // When another object takes the drag, such as a scrolling parent of a pressed button, the
    // pressed one gets its up event now and loses the click. An object that handles both press and
    // drag keeps the press and can still be clicked on release.
    if (GameObject* press = data_.pointerPress.Get(); press != dragTarget_.Get()) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.pointerPress.Reset();
      eligibleForClick_ = false;
    }
  }
  // The target is resolved again because the begin handler may have destroyed it.
  if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0))
    Execute<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vector2 position, bool cancelled) {
  data_.delta = position - data_.position;
  data_.position = position;
  // A cancelled press has no target and so cannot click, but the up and end-drag events are still
  // sent to let handlers leave their pressed state.
  GameObject* target = cancelled ? nullptr : TopHit(position);
  data_.pointerCurrent = target;
  GameObject* press = data_.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // The release must lead to the same object as the press. Releasing over a button's label counts,
  // since the search climbs to the button. If a child took the press with its own down handler, a
  // clickable parent gets no click.
  if (press && eligibleForClick_ && press == HandlerObject<IPointerClickHandler>(target))
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) Execute<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Cleared last, so the handlers above still see the press, its positions and the dragging flag.
  data_ = {};
  dragTarget_.Reset();
  pressing_ = false;
  eligibleForClick_ = false;
}

InputField* EventSystem::FocusedInputField() const { return focused_.Get(); }

void EventSystem::SetFocusedInputField(InputField* field) {
  InputField* current = focused_.Get();
  if (current == field) return;
  // Focus moves before the old field is deactivated, so code run by that call already sees the new
  // field.
  focused_ = field;
  if (current) current->DeactivateInputField();
}

void EventSystem::TypeText(std::string_view utf8) {
  if (InputField* field = focused_.Get()) field->AppendText(utf8);
}

void EventSystem::Backspace() {
  if (InputField* field = focused_.Get()) field->Backspace();
}

void EventSystem::SubmitText() {
  // Submitting ends editing the same way as pressing outside the field.
  if (InputField* field = focused_.Get()) field->DeactivateInputField();
}

}  // namespace engine
