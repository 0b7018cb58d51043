#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Canvas;
class Text;
class Transform;
}  // namespace engine

class AmmoBox;

// Carries a row of boxes endlessly from its back point to its front point.
class ConveyorBelt : public engine::Component {
 public:
  static constexpr float SPEED = 0.578f;       // units per second
  static constexpr float BOX_SPACING = 0.75f;  // gap behind the last box when a box wraps

  void StartMove();
  void StopMove();
  // The box leaves the belt for a cannon slot; the belt restarts 0.5 s later.
  void MoveBoxOut(AmmoBox* box);

  const std::vector<engine::Ref<AmmoBox>>& ListBox() const { return _listBox; }

  void Awake() override;
  void OnDisable() override;

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine DelayStartMove();

  std::vector<engine::Ref<engine::Transform>> _node;  // [0] front point, [1] back point
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Transform> _container;  // children in order form the queue; last is the back
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Text> _textCount;
  std::vector<engine::Ref<AmmoBox>> _listBox;
  bool _isMoving = false;
};
