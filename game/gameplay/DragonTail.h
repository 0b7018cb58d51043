#pragma once
#include <array>
#include <cstddef>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

class Dragon;

// The dragon's last segment: hidden until no more nodes will come, then follows the last node.
class DragonTail : public engine::Component {
 public:
  static constexpr std::array<engine::Vector3, 2> HEAD_ROTATION{{{0, 0, 0}, {0, 180, 0}}};

  // Set-up when shown.
  void SetInfo();
  // Re-reads the resting place, only while shown.
  void UpdateIndex();
  void UpdatePosition(float progress);
  void OnResetDragon();
  void OnDeath();
  void SubcribeEvent();
  void UnsubcribeEvent();

  void OnDisable() override;

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<Dragon> _dragon;
  engine::Ref<engine::Transform> _tail;  // the child that turns with the heading
  engine::Ref<engine::SkeletonAnimation> _animation;
  float _spacing = 0.f;
  std::shared_ptr<const engine::Spline> _path;
  float _index = 0.f;
  float _progress = 0.f;
  std::size_t _pathPlace = 0;   // where on the path the tail was last found
  std::size_t _aheadPlace = 0;  // and the point ahead of it
  engine::Vector3 _direction;
  bool _isListening = false;
  float _targetIndex = 0.f;  // always the place of the last node
};
