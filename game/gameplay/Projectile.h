#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class DragonNode;

// A pooled bullet that homes on its node and hits it on arrival.
class Projectile : public engine::Component {
 public:
  static constexpr float MOVE_SPEED = 5.f;  // sets the flight time from the start distance

  void SetSprite(engine::Sprite sprite);
  // Detaches from its parent and starts the flight; the caller has placed and pointed it.
  void AssignTarget(DragonNode* node);
  // Stops the flight and goes back to the pool (destroyed when the assets manager is gone).
  void OnDiscard();
  bool InFlight() const { return _inFlight; }

  void OnDisable() override;

 private:
  engine::Routine FollowTarget();

  engine::Ref<DragonNode> _target;
  engine::Ref<engine::SpriteRenderer> _renderer;  // fetched when first needed
  bool _inFlight = false;
  std::uint64_t _flight = 0;  // tells a finished flight from a newer one of the same bullet
};
