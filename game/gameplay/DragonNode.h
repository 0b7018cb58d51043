#pragma once
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"
#include "game/core/DataBuff.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

class Dragon;
class Projectile;

// One pooled, coloured body segment of a dragon. Its place in the chain is its child position
// under the dragon's body; it may carry an item and is claimed and shot by cannons.
class DragonNode : public engine::Component {
 public:
  // Set-up after the dragon parented it as its last body child.
  void SetInfo(int color, Dragon* target, int totalNode, std::optional<DataBuff> buffDragon);
  // Colour, sprite and draw order; clears the claim and the projectile.
  void SetColorId(int color);
  void UpdatePosition(float progress);
  void UpdateIndex();
  void OnResetDragon();
  void SubcribeEvent();
  void UnsubcribeEvent();
  void MarkedTarget(bool isMark);
  void AssignProjectile(::Projectile* projectile);
  // A projectile arrived: pop effect, item start, removal from the dragon.
  void OnHit();
  // First step of every removal: releases the claim, the projectile and an unshot item.
  void OnDiscard();

  // The projectile in flight at this node, or null.
  ::Projectile* Projectile() const;
  int ColorId() const { return _colorId; }
  bool IsMarked() const { return _isMarked; }
  bool IsBuff() const { return _isBuff; }
  int IdBuff() const { return _idBuff; }

  void OnDisable() override;

 private:
  void CheckBuffDragon();
  void SpawnBuff();
  void CheckNodeBuffDragon();
  void ReleaseProjectile();
  // Ends an item that was never shot and takes it off the node before the node is pooled.
  void EndCarriedBuff();

  std::optional<DataBuff> _buffNode;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<Dragon> _target;
  float _spacing = 0.f;
  std::shared_ptr<const engine::Spline> _path;
  float _index = 0.f;        // current place, sliding towards _targetIndex
  float _targetIndex = 0.f;  // resting place: child position in the body
  float _progress = 0.f;     // below 0 for rear nodes still at the path start
  // Where on the path the node and the point ahead of it were last found: the next search starts there.
  std::size_t _pathPlace = 0;
  std::size_t _aheadPlace = 0;
  engine::Vector3 _direction;
  engine::Ref<::Projectile> _projectile;
  bool _isListening = false;
  int _indexNode = 0;  // running number within the dragon, from 1
  int _colorId = -1;
  bool _isMarked = false;
  bool _isBuff = false;
  int _idBuff = 0;
  engine::Ref<engine::Component> _buffItem;  // the carried item's IBuff component
};
