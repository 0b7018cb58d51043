/*
 * Flies a bullet from where it was placed to a dragon node, reports the hit and returns the bullet
 * to its pool. AssignTarget starts a routine that follows the node frame by frame. If the node
 * goes away on the route, the bullet is discarded without a hit.
 */
#include "game/gameplay/Projectile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/Manager/AssetsManager.h"

namespace {

// Turns the local up axis towards the target: a target straight to the right gives -90 degrees.
// With no distance in x and y there is no direction, so the old rotation stays.
void PointUpAt(engine::Transform* transform, engine::Vector3 target) {
  const engine::Vector3 way = target - transform->Position();
  if (way.x == 0.f && way.y == 0.f) return;
  transform->SetEulerAngles({0.f, 0.f, std::atan2(-way.x, way.y) * engine::Mathf::Rad2Deg});
}

// An inactive node counts as gone, even though its reference still resolves.
bool IsLive(const DragonNode* node) { return node && node->gameObject()->ActiveInHierarchy(); }

}  // namespace

void Projectile::SetSprite(engine::Sprite sprite) {
  if (!_renderer) _renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(std::move(sprite));
}

void Projectile::AssignTarget(DragonNode* node) {
  gameObject()->SetActive(true);
  transform()->SetParent(nullptr, true);
  _target = node;
  StopAllRoutines();
  _inFlight = true;
  // Raised before the routine starts, because FollowTarget notes the number of its own flight.
  ++_flight;
  StartRoutine(FollowTarget());
}

void Projectile::OnDiscard() {
  StopAllRoutines();
  _inFlight = false;
  _target = nullptr;
  if (Singleton<AssetsManager>::IsValid()) {
    if (AssetsManager* assets = AssetsManager::Instance()) {
      assets->DiscardProjectile(this);
      return;
    }
  }
  // Nowhere to wait: a bullet of a torn-down level must not stay on screen.
  engine::Object::Destroy(gameObject());
}

void Projectile::OnDisable() {
  StopAllRoutines();
  _inFlight = false;
}

engine::Routine Projectile::FollowTarget() {
  const std::uint64_t flight = _flight;
  DragonNode* node = _target.Get();
  if (!IsLive(node)) {
    OnDiscard();
    co_return;
  }
  const engine::Vector3 start = transform()->Position();
  // Fixed at launch: a node that moves away is still reached in this time.
  const float duration = engine::Vector3::Distance(node->transform()->Position(), start) / MOVE_SPEED;
  float elapsed = 0.f;
  while (true) {
    co_await engine::NextFrame{};
    // Read again after each wait, since the node may have been removed or switched off meanwhile.
    node = _target.Get();
    if (!IsLive(node)) {
      OnDiscard();
      co_return;
    }
    elapsed += engine::Time::DeltaTime();
    const float t = duration > 0.f ? engine::Mathf::Clamp01(elapsed / duration) : 1.f;
    const engine::Vector3 aim = node->transform()->Position();
    // Blends from the fixed start to the node's current position. A node 10 units away takes 2 s;
    // after 1 s the bullet is halfway to wherever the node is now.
    transform()->SetPosition(start + (aim - start) * t);
    PointUpAt(transform(), aim);
    if (t >= 1.f) break;
  }
  node->OnHit();
  // The node's removal may already have sent this bullet back (or on a new flight): once only.
  if (_inFlight && _flight == flight) OnDiscard();
}
