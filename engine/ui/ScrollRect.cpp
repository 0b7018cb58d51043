/*
 * Scrolls a content rectangle by moving its anchored position, driven by drags, leftover velocity
 * or a requested normalised position. Bounds of view and content are compared in the viewport's
 * space, and ClampOffset turns a planned move into the correction it needs. The moves go through
 * MoveContent, which applies the enabled axes and raises the event. Drag handlers set the position
 * directly, while LateUpdate measures the drag speed, glides after release and pulls the content
 * back when it leaves a gap.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr std::array<EnumName<ScrollRect::MovementType>, 2> kMovementTypes = {
    {{"Unrestricted", ScrollRect::MovementType::Unrestricted}, {"Clamped", ScrollRect::MovementType::Clamped}}};

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The nearest enabled canvas wins, starting with the component's own object; a disabled one is
// passed over.
Canvas* CanvasOf(const Component& c) {
  for (const GameObject* o = c.gameObject(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
  return nullptr;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* view = Viewport();
  if (!view) return {};
  const Rect r = view->GetRect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* view = Viewport();
  const RectTransform* content = content_.Get();
  if (!view || !content) return {};
  // Inverted limits, so the first corner replaces both. Taking all four corners gives a bounding
  // box even when the content is rotated against the view.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& corner : content->WorldCorners()) {
    const Vector3 p = view->InverseTransformPoint(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  const Bounds v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    // Content smaller than the view is treated as view-sized. With a view 100 high, content 40
    // high and pivot 1, the excess of 60 all goes below, so clamping holds the content's top at
    // the view's top.
    const float excess = (Axis(v.max, axis) - Axis(v.min, axis)) - (Axis(b.max, axis) - Axis(b.min, axis));
    if (excess <= 0) continue;
    const float pivot = Axis(content->Pivot(), axis);
    Axis(b.min, axis) -= excess * pivot;
    Axis(b.max, axis) += excess * (1 - pivot);
  }
  return b;
}

// Returns what must be added to a move of delta to leave no gap. With a view from 0 to 100 and
// content from -200 to 100, a move of 210 puts the lower edge at 10, so the result is -10.
// Disabled axes give 0.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType_ == MovementType::Unrestricted) return offset;
  const Bounds v = ViewBounds();
  const Bounds c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    const float lo = Axis(c.min, axis) + Axis(delta, axis), hi = Axis(c.max, axis) + Axis(delta, axis);
    // Both edges cannot be inside the view at once, since ContentBounds is at least as large as
    // the view.
    if (lo > Axis(v.min, axis)) Axis(offset, axis) = Axis(v.min, axis) - lo;
    else if (hi < Axis(v.max, axis)) Axis(offset, axis) = Axis(v.max, axis) - hi;
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 anchoredPosition) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Vector2 target = content->AnchoredPosition();
  if (horizontal_) target.x = anchoredPosition.x;
  if (vertical_) target.y = anchoredPosition.y;
  // A move that changes nothing raises no event, so a listener is not called every frame while the
  // content rests against an edge.
  if (target == content->AnchoredPosition()) return;
  content->SetAnchoredPosition(target);
  onValueChanged.Emit(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Bounds v = ViewBounds();
  const Bounds c = ContentBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (Axis(c.max, axis) - Axis(c.min, axis)) - (Axis(v.max, axis) - Axis(v.min, axis));
    // With nothing to scroll the division would blow up, so the answer is one of the two ends.
    if (range <= 1e-4f) Axis(out, axis) = Axis(v.min, axis) > Axis(c.min, axis) ? 1.f : 0.f;
    else Axis(out, axis) = (Axis(v.min, axis) - Axis(c.min, axis)) / range;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Bounds v = ViewBounds();
  const Bounds c = ContentBounds();
  Vector2 anchored = content->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float range = (Axis(c.max, axis) - Axis(c.min, axis)) - (Axis(v.max, axis) - Axis(v.min, axis));
    // The inverse of NormalizedPosition: with the view's lower edge at 0, a range of 200 and a
    // position of 0.75, the content's lower edge belongs at -150. Values outside 0 to 1 are
    // clamped.
    const float wantedMin = Axis(v.min, axis) - std::clamp(Axis(position, axis), 0.f, 1.f) * std::max(range, 0.f);
    Axis(anchored, axis) += wantedMin - Axis(c.min, axis);
  }
  // Otherwise a running glide would carry the content away from the requested place.
  velocity_ = {};
  MoveContent(anchored);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }

// Works in the space of the content's parent, which does not shift as the content moves; measuring
// in the content's own space would feed each move back into the next reading.
bool ScrollRect::PointerInContentParent(Vector2 screen, Vector2& out) const {
  const RectTransform* content = content_.Get();
  const Canvas* canvas = CanvasOf(*this);
  if (!content || !canvas) return false;
  const Transform* space = content->Parent();
  const float z = content->Position().z;
  const Vector3 world = canvas->ScreenToWorld(screen, z);
  const Vector3 local = space ? space->InverseTransformPoint(world) : world;
  out = {local.x, local.y};
  return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  // From where the press began, so the content follows the finger exactly past the drag threshold.
  if (!content_ || !PointerInContentParent(data.pressPosition, pointerStart_)) return;
  dragging_ = true;
  velocity_ = {};
  contentStart_ = content_->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  Vector2 pointer;
  if (!dragging_ || !content_ || !PointerInContentParent(data.position, pointer)) return;
  // Measured from the start of the drag rather than summed per event, so after pushing past an
  // edge the content moves again only once the pointer has come back to the matching spot.
  Vector2 target = contentStart_ + (pointer - pointerStart_);
  target += ClampOffset(target - content_->AnchoredPosition());
  MoveContent(target);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  const Vector2 position = content->AnchoredPosition();
  if (dragging_) {
    // Blends towards this frame's speed to smooth jitter: a frame of 0.02 s takes a fifth of the
    // new value, and one of 0.1 s or longer takes it whole.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, (position - previousPosition_) / dt, std::min(dt * 10.f, 1.f));
  } else if (inertia_ && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
    // The power makes the slowdown independent of frame rate: at a rate of 0.135, half a second
    // keeps about 0.37 of the speed however many frames it spans.
    velocity_ *= std::pow(decelerationRate_, dt);
    // Exponential decay never reaches zero by itself, so speeds below one unit per second are cut
    // off.
    if (std::fabs(velocity_.x) < 1.f) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1.f) velocity_.y = 0;
    Vector2 target = position + velocity_ * dt;
    const Vector2 offset = ClampOffset(target - position);
    // Hitting an edge stops that axis only; the other one glides on.
    if (offset.x != 0) velocity_.x = 0;
    if (offset.y != 0) velocity_.y = 0;
    MoveContent(target + offset);
  } else if (!inertia_) {
    velocity_ = {};
  }
  if (!dragging_) {
    // Runs even without a glide, so content or a viewport resized since the last frame is brought
    // back into range.
    const Vector2 offset = ClampOffset({});
    if (offset.x != 0 || offset.y != 0) MoveContent(content->AnchoredPosition() + offset);
  }
  // Taken after all corrections, so the next frame's drag speed counts only movement made since
  // this point.
  previousPosition_ = content->AnchoredPosition();
}

// Moves nothing itself; the next LateUpdate clamps the content under the settings read here.
void ScrollRect::Deserialize(const Json& fields, PrefabContext& context) {
  context.Read(fields, "content", content_);
  context.Read(fields, "viewport", viewport_);
  context.Read(fields, "horizontal", horizontal_);
  context.Read(fields, "vertical", vertical_);
  context.ReadEnum(fields, "movementType", movementType_, std::span<const EnumName<MovementType>>(kMovementTypes));
  context.Read(fields, "inertia", inertia_);
  context.Read(fields, "decelerationRate", decelerationRate_);
}

}  // namespace engine
