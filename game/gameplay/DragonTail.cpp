/*
 * Holds the tail at the place of the last node, with the same slide and path lookup the nodes use.
 * SetInfo takes path and spacing from the dragon, snaps to the resting place and subscribes; after
 * that the dragon's events move the tail, lower its target or snap it, until OnDisable
 * unsubscribes.
 */
#include "game/gameplay/DragonTail.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Dragon.h"

void DragonTail::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_dragon));
  context.Read(fields, FIELD(_tail));
  context.Read(fields, FIELD(_animation));
}

namespace {

// NodeCount includes the tail object as child 0, so 8 children mean 7 nodes and a last place of 7.
// The result is 0 when only the tail is there or the dragon is gone.
int LastPlace(const Dragon* dragon) { return dragon ? std::max(0, dragon->NodeCount() - 1) : 0; }

}  // namespace

void DragonTail::SetInfo() {
  Dragon* dragon = _dragon.Get();
  if (!dragon) return;
  _path = dragon->Path();
  _spacing = dragon->Spacing();
  _index = _targetIndex = static_cast<float>(LastPlace(dragon));
  SubcribeEvent();
  UpdatePosition(dragon->Progress());
}

void DragonTail::UpdateIndex() {
  // A target skipped here is not lost, as SetInfo reads the place afresh.
  if (!gameObject()->ActiveInHierarchy()) return;
  _targetIndex = static_cast<float>(LastPlace(_dragon.Get()));
}

void DragonTail::OnResetDragon() {
  _index = _targetIndex = static_cast<float>(LastPlace(_dragon.Get()));
  StopAllRoutines();
}

void DragonTail::UpdatePosition(float progress) {
  if (!_path) return;
  const Dragon* dragon = _dragon.Get();
  _index = Dragon::SlidePlace(_index, _targetIndex, dragon ? dragon->RegressSpeed() : 0.f, _spacing);
  // Head progress 0.6, place 4 and spacing 0.1 put the tail at 0.2.
  _progress = progress - _index * _spacing;
  const engine::Vector3 position = _path->EvaluatePosition(_progress, _pathPlace);
  _direction = _path->EvaluatePosition(_progress + _spacing, _aheadPlace) - position;

  const bool towardsPositiveX = _direction.x > 0.f;
  // The half turn about y on the child does what the sprite flip does for a node, and the tilt
  // along the path goes on this object. Both must use the same heading test, or the tail would
  // point backwards.
  if (engine::Transform* tail = _tail.Get()) tail->SetLocalRotation(Dragon::HeadRotation(towardsPositiveX));
  transform()->SetPositionAndRotation(position, Dragon::RightAxisRotation(towardsPositiveX ? _direction : -_direction));
}

void DragonTail::OnDeath() {
  if (engine::SkeletonAnimation* skeleton = _animation.Get())
    skeleton->GetAnimationState().SetAnimation(0, "dead", false);
}

void DragonTail::SubcribeEvent() {
  Dragon* dragon = _dragon.Get();
  // Lets SetInfo run again without registering the handlers twice, which would move the tail twice
  // per update.
  if (_isListening || !dragon) return;
  _isListening = true;
  dragon->OnUpdate.Add(this, &DragonTail::UpdatePosition);
  dragon->OnDespawnNode.Add(this, &DragonTail::UpdateIndex);
  dragon->OnResetDragon.Add(this, &DragonTail::OnResetDragon);
}

void DragonTail::UnsubcribeEvent() {
  if (!_isListening) return;
  _isListening = false;
  Dragon* dragon = _dragon.Get();
  if (!dragon) return;
  dragon->OnUpdate.Remove(this, &DragonTail::UpdatePosition);
  dragon->OnDespawnNode.Remove(this, &DragonTail::UpdateIndex);
  dragon->OnResetDragon.Remove(this, &DragonTail::OnResetDragon);
}

void DragonTail::OnDisable() {
  UnsubcribeEvent();
  StopAllRoutines();
}
