/*
 * Shows a skeleton's pose as one image on a child object that the constructor makes under the
 * owner. Apply writes a pose to the child and remembers it in applied_, so a repeated pose costs
 * one comparison. Release destroys the child and clears the state, after which Apply returns
 * early.
 */
#include "engine/ui/UISkeletonVisual.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

UISkeletonVisual::UISkeletonVisual(Transform& owner) {
  GameObject* child = GameObject::Create(kChildName, &owner);
  child->SetLayer(owner.gameObject()->Layer());
  // Apply casts the child's transform to RectTransform and relies on this component.
  child->AddComponent<RectTransform>();
  child_ = child;
  UIImage* image = child->AddComponent<UIImage>();
  image->SetRaycastTarget(false);
  image_ = image;
}

void UISkeletonVisual::Apply(const SkeletonPose& pose) {
  GameObject* child = child_.Get();
  UIImage* image = image_.Get();
  if (!child || !image) return;
  if (applied_ && *applied_ == pose) return;
  auto* rect = static_cast<RectTransform*>(child->transform());
  // An offset of 0.5 becomes 50 canvas units.
  rect->SetAnchoredPosition(pose.offset * CANVAS_UNITS_PER_UNIT);
  rect->SetLocalScale({pose.scale.x, pose.scale.y, 1});
  rect->SetLocalEulerAngles({0, 0, pose.rotation});
  // The lookup and resize run only when the sprite's name changes; an empty name hides the image.
  if (!applied_ || applied_->sprite != pose.sprite) {
    image->SetSprite(pose.sprite.empty() ? Sprite{} : Sprites::Get(pose.sprite));
    image->SetNativeSize();
    image->SetEnabled(!pose.sprite.empty());
  }
  image->SetColor(pose.color);
  applied_ = pose;
}

void UISkeletonVisual::SetSorting(const std::string& /*sortingLayer*/, int /*sortingOrder*/) {}

void UISkeletonVisual::Release() {
  if (GameObject* child = child_.Get()) Object::Destroy(child);
  child_.Reset();
  image_.Reset();
  applied_.reset();
}

void UISkeletonVisual::Install() {
  SkeletonGraphic::SetVisualFactory(
      [](SkeletonGraphic& graphic) { return std::make_unique<UISkeletonVisual>(*graphic.transform()); });
}

}  // namespace engine
