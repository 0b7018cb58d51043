/*
 * Gives each listed box its own constant-speed tween to the front point and, when a tween
 * completes, puts that box behind the last one and starts it again, so the row loops without
 * per-frame code. _isMoving gates starting, stopping and wrapping. A departing box stops the whole
 * row, and a delayed routine sets it going again.
 */
#include "game/gameplay/ConveyorBelt.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/LevelController.h"

namespace {

// An index past the list and a reference that no longer resolves both give null, so callers test
// one condition for a missing point.
engine::Transform* At(const std::vector<engine::Ref<engine::Transform>>& nodes, std::size_t index) {
  return index < nodes.size() ? nodes[index].Get() : nullptr;
}

}  // namespace

void ConveyorBelt::StartMove() {
  if (_isMoving) return;
  _isMoving = true;
  if (engine::SkeletonAnimation* animator = _animator.Get()) animator->SetTimeScale(1.f);
  for (const auto& box : _listBox)
    if (AmmoBox* b = box.Get()) MoveToFront(b);
}

void ConveyorBelt::StopMove() {
  if (!_isMoving) return;
  _isMoving = false;
  if (engine::SkeletonAnimation* animator = _animator.Get()) animator->SetTimeScale(0.f);
  for (const auto& box : _listBox)
    if (AmmoBox* b = box.Get()) engine::Tweens::Kill(engine::Ref<engine::Object>(b->transform()));
}

// A restart still pending from an earlier box is cancelled first. If a second box leaves 0.3 s
// after the first, the belt starts 0.5 s after the second, not in the middle of its pause.
void ConveyorBelt::MoveBoxOut(AmmoBox* box) {
  StopRoutine(_restart);
  _restart = {};
  // Must come before the erase: StopMove kills tweens through _listBox, so a box already taken off
  // the list would keep its tween towards the front.
  StopMove();
  std::erase_if(_listBox, [box](const engine::Ref<AmmoBox>& listed) { return !listed || listed.Get() == box; });
  if (box) {
    LevelController* level = gameObject()->GetComponentInParent<LevelController>();
    box->transform()->SetParent(level ? level->transform() : transform()->Root(), true);
  }
  UpdateCount();
  _restart = StartRoutine(DelayStartMove());
}

void ConveyorBelt::Awake() {
  engine::Transform* container = _container.Get();
  for (const auto& box : _listBox) {
    AmmoBox* b = box.Get();
    if (!b) continue;
    b->AssignConveyorBelt(this);
    // A level may author the boxes anywhere; the queue is the container's children in list order.
    if (container && b->transform()->Parent() != container) b->transform()->SetParent(container, true);
  }
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
  UpdateCount();
  StartMove();
}

void ConveyorBelt::OnDisable() { StopMove(); }

void ConveyorBelt::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_node));
  context.Read(fields, FIELD(_animator));
  context.Read(fields, FIELD(_container));
  context.Read(fields, FIELD(_canvas));
  context.Read(fields, FIELD(_textCount));
  context.Read(fields, FIELD(_listBox));
}

void ConveyorBelt::MoveToFront(AmmoBox* box) {
  engine::Transform* front = At(_node, 0);
  if (!front) return;
  engine::Ref<ConveyorBelt> self(this);
  engine::Ref<AmmoBox> ref(box);
  // Speed-based, so the duration follows from the distance (2.89 units take 5 s) and boxes at
  // different distances keep their gaps. The callback holds references because the belt or the box
  // may be gone when it fires.
  engine::Tweens::MoveX(box->transform(), front->Position().x, SPEED)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, ref] {
        if (self && ref) self->Wrap(ref.Get());
      });
}

void ConveyorBelt::Wrap(AmmoBox* box) {
  engine::Transform* container = _container.Get();
  if (!container || !_isMoving) return;
  // New boxes join one spacing behind the last child, but no nearer than the back point. With the
  // last child at 4 and the back point at 3 the result is 4.75; with the last child at 1 it is 3.
  float x = container->ChildCount() > 0 ? container->GetChild(container->ChildCount() - 1)->Position().x + BOX_SPACING
                                        : -std::numeric_limits<float>::infinity();
  if (engine::Transform* back = At(_node, 1)) x = std::max(x, back->Position().x);
  // X is a world x: place the box on the container's row at that x, whatever the container's
  // own placement, rotation or scale.
  const engine::Vector3 row = container->Position();
  const engine::Vector3 local = container->InverseTransformPoint({x, row.y, row.z});
  box->transform()->SetParent(container, true);
  // Child order is the queue order, so the next box to wrap measures its gap from this one.
  box->transform()->SetAsLastSibling();
  box->transform()->SetLocalPosition({local.x, 0.f, 0.f});
  transform()->SetAsLastSibling();
  MoveToFront(box);
}

void ConveyorBelt::UpdateCount() {
  if (engine::Text* text = _textCount.Get()) text->SetText(std::to_string(_listBox.size()));
}

engine::Routine ConveyorBelt::DelayStartMove() {
  co_await engine::WaitForSeconds{RESTART_DELAY};
  _restart = {};
  StartMove();
}
