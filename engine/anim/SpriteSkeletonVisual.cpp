/*
 * Mirrors a SkeletonPose onto a child object's transform and SpriteRenderer. The constructor
 * builds the child, Apply writes each changed pose to it and Release destroys it. The child is
 * held through Refs, so the methods first check that it still exists.
 */
#include "engine/anim/SpriteSkeletonVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace engine {

SpriteSkeletonVisual::SpriteSkeletonVisual(Transform& owner) {
  GameObject* child = GameObject::Create(kChildName, &owner);
  child->SetLayer(owner.gameObject()->Layer());
  child_ = child;
  renderer_ = child->AddComponent<SpriteRenderer>();
}

void SpriteSkeletonVisual::Apply(const SkeletonPose& pose) {
  GameObject* child = child_.Get();
  SpriteRenderer* renderer = renderer_.Get();
  if (!child || !renderer) return;
  if (applied_ && *applied_ == pose) return;  // a still pose should not bump transform versions
  Transform* t = child->transform();
  t->SetLocalPosition({pose.offset.x, pose.offset.y, 0});
  t->SetLocalScale({pose.scale.x, pose.scale.y, 1});
  t->SetLocalEulerAngles({0, 0, pose.rotation});
  // The sprite is looked up only on the first pose or when its name changes, so pure motion costs
  // no lookup.
  if (!applied_ || applied_->sprite != pose.sprite)
    renderer->SetSprite(pose.sprite.empty() ? Sprite{} : Sprites::Get(pose.sprite));
  renderer->SetColor(pose.color);
  applied_ = pose;
}

void SpriteSkeletonVisual::SetSorting(const std::string& sortingLayer, int sortingOrder) {
  SpriteRenderer* renderer = renderer_.Get();
  if (!renderer) return;
  renderer->SetSortingLayerName(sortingLayer);
  renderer->SetSortingOrder(sortingOrder);
}

void SpriteSkeletonVisual::Release() {
  if (GameObject* child = child_.Get()) Object::Destroy(child);
  // With both refs empty, a later Apply or SetSorting returns early.
  child_.Reset();
  renderer_.Reset();
  applied_.reset();
}

}  // namespace engine
