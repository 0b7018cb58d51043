#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class SkeletonAnimation;
class Text;
class Transform;
}  // namespace engine

class AmmoBox;

// Carries a row of boxes endlessly from its back point to its front point along world x.
class ConveyorBelt : public engine::Component {
 public:
  static constexpr float SPEED = 0.578f;        // units per second
  static constexpr float BOX_SPACING = 0.75f;   // gap behind the last box when a box wraps
  static constexpr float RESTART_DELAY = 0.5f;  // seconds of scaled time after a box left

  void StartMove();
  void StopMove();
  // The box leaves the belt for a cannon slot; the belt restarts 0.5 s later.
  void MoveBoxOut(AmmoBox* box);

  const std::vector<engine::Ref<AmmoBox>>& ListBox() const { return _listBox; }
  bool IsMoving() const { return _isMoving; }

  // Links the boxes to the belt (moving any box authored elsewhere into the container, keeping its
  // world position), sets the canvas camera, shows the count and starts.
  void Awake() override;
  void OnDisable() override;

  // Fields: "_node" (@transforms: [0] front point, [1] back point), "_animator" (@SkeletonAnimation,
  // optional), "_container" (@transform whose children are the boxes, the last one at the back),
  // "_canvas" (@Canvas, world space), "_textCount" (@Text), "_listBox" (@AmmoBoxes, in pool order).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void MoveToFront(AmmoBox* box);
  // A box that reached the front re-enters behind the queue.
  void Wrap(AmmoBox* box);
  void UpdateCount();
  engine::Routine DelayStartMove();

  std::vector<engine::Ref<engine::Transform>> _node;  // [0] front point, [1] back point
  engine::Ref<engine::SkeletonAnimation> _animator;   // the running belt; speed 1 moving, 0 stopped
  engine::Ref<engine::Transform> _container;          // children in order form the queue; last is the back
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Text> _textCount;
  std::vector<engine::Ref<AmmoBox>> _listBox;
  bool _isMoving = false;
  engine::RoutineHandle _restart;
};
