/*
 * Keeps one body node at its place on the path behind the head and takes it out of the chain when
 * it is shot or discarded. SetInfo copies spacing and path from the dragon, subscribes to its
 * events and sets a first position, so the node must already be parented: its place is its sibling
 * index. Each OnUpdate then slides the current place towards the resting one and turns it into a
 * point on the path. OnHit starts a carried item, while OnDiscard ends it; both unsubscribe first.
 */
#include "game/gameplay/DragonNode.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DataAssets/DragonSkinSO.h"
#include "game/core/IBuff.h"
#include "game/core/Manager/VFXManager.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/Projectile.h"

::Projectile* DragonNode::Projectile() const { return _projectile.Get(); }

void DragonNode::SetInfo(int color, Dragon* target, int totalNode, std::optional<DataBuff> buffDragon) {
  _indexNode = totalNode;
  _buffNode = buffDragon;
  _renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!_renderer) _renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  _target = target;
  _spacing = target ? target->Spacing() : 0.f;
  _path = target ? target->Path() : nullptr;
  // The tail object is body child 0, so the first node gets place 1 and rests one spacing behind
  // the head. Equal values make a new node appear at its place instead of sliding there.
  _index = _targetIndex = static_cast<float>(transform()->GetSiblingIndex());

  SetColorId(color);
  UpdateIndex();
  SubcribeEvent();
  if (target) UpdatePosition(target->Progress());
  CheckBuffDragon();
}

void DragonNode::SetColorId(int color) {
  _colorId = color;
  if (engine::SpriteRenderer* renderer = _renderer.Get()) {
    // Nodes nearer the head are drawn over those behind: place 3 gets order -3, place 4 gets -4.
    renderer->SetSortingOrder(-static_cast<int>(_targetIndex));
    Dragon* dragon = _target.Get();
    if (dragon && dragon->SkinData()) renderer->SetSprite(dragon->SkinData()->GetDragonNode(color));
  }
  _projectile.Reset();
  _isMarked = false;
}

void DragonNode::UpdateIndex() {
  const int place = transform()->GetSiblingIndex();
  _targetIndex = static_cast<float>(place);
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSortingOrder(-place);
}

void DragonNode::OnResetDragon() {
  UpdateIndex();
  _index = _targetIndex;
}

void DragonNode::UpdatePosition(float progress) {
  if (!_path) return;
  const Dragon* dragon = _target.Get();
  _index = Dragon::SlidePlace(_index, _targetIndex, dragon ? dragon->RegressSpeed() : 0.f, _spacing);
  // With head progress 0.5 and spacing 0.1, place 3 gives 0.2, while place 6 gives -0.1, a node
  // still waiting at the path start.
  _progress = progress - _index * _spacing;
  const engine::Vector3 position = _path->EvaluatePosition(_progress, _pathPlace);
  _direction = _path->EvaluatePosition(_progress + _spacing, _aheadPlace) - position;

  // The unflipped sprite faces -x. A heading of (-1, 0) is negated to (1, 0) and gives no
  // rotation; a heading of (1, 0) is flipped and also gives none. Tilts thus stay within a quarter
  // turn and the sprite never ends upside down.
  const bool mirrored = _direction.x > 0.f;
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetFlipX(mirrored);
  transform()->SetPositionAndRotation(position, Dragon::RightAxisRotation(mirrored ? _direction : -_direction));
}

void DragonNode::SubcribeEvent() {
  Dragon* dragon = _target.Get();
  if (_isListening || !dragon) return;
  _isListening = true;
  dragon->OnUpdate.Add(this, &DragonNode::UpdatePosition);
  dragon->OnDespawnNode.Add(this, &DragonNode::UpdateIndex);
  dragon->OnResetDragon.Add(this, &DragonNode::OnResetDragon);
}

void DragonNode::UnsubcribeEvent() {
  if (!_isListening) return;
  // Cleared before the dragon is looked up, so a node whose dragon is gone can still subscribe to
  // its next one.
  _isListening = false;
  Dragon* dragon = _target.Get();
  if (!dragon) return;
  dragon->OnUpdate.Remove(this, &DragonNode::UpdatePosition);
  dragon->OnDespawnNode.Remove(this, &DragonNode::UpdateIndex);
  dragon->OnResetDragon.Remove(this, &DragonNode::OnResetDragon);
}

void DragonNode::MarkedTarget(bool isMark) { _isMarked = isMark; }

void DragonNode::AssignProjectile(::Projectile* projectile) { _projectile = projectile; }

void DragonNode::CheckBuffDragon() {
  if (_isBuff) return;
  if (!_buffNode) {
    _isBuff = false;
    return;
  }
  // Compared with the running number, not the place, which shifts as nodes are removed: Point 5
  // matches only the node spawned with number 5.
  if (_buffNode->Point != _indexNode) return;
  _isBuff = true;
  _idBuff = _buffNode->IdBuff;
  SpawnBuff();
}

// CheckBuffDragon has already set _isBuff; it is taken back here if the id is out of range, there
// is no prefab, or the new object has no IBuff component. In the last case the object is destroyed
// again.
void DragonNode::SpawnBuff() {
  AssetsManager* assets = AssetsManager::Instance();
  auto prefab = assets && _idBuff >= 0 && _idBuff < assets->LengthBuff() ? assets->BuffSprite(_idBuff) : nullptr;
  engine::GameObject* item = prefab ? engine::Instantiate(*prefab, transform()) : nullptr;
  IBuff* buff = nullptr;
  if (item) {
    for (const auto& component : item->Components()) {
      if ((buff = dynamic_cast<IBuff*>(component.get()))) {
        _buffItem = component.get();
        break;
      }
    }
  }
  if (buff) return;
  if (item) engine::Object::Destroy(item);
  _isBuff = false;
}

void DragonNode::CheckNodeBuffDragon() {
  if (!_isBuff) return;
  // Flag and reference are cleared before the item starts, so a later EndCarriedBuff finds nothing
  // and cannot end a running item.
  _isBuff = false;
  engine::Component* item = _buffItem.Get();
  _buffItem.Reset();
  IBuff* buff = dynamic_cast<IBuff*>(item);
  if (!buff) return;
  buff->StartBuff();
  // A started item outlives its node; it must not go back to the pool with it.
  engine::Transform* itemTransform = item->transform();
  // An item that StartBuff has already moved out of this node keeps its new parent.
  if (itemTransform && itemTransform->IsChildOf(transform())) {
    Dragon* dragon = _target.Get();
    itemTransform->SetParent(dragon ? dragon->transform()->Root() : nullptr, true);
  }
}

void DragonNode::OnHit() {
  if (VFXManager* vfx = VFXManager::Instance()) vfx->ShowDragonNodePop(transform()->Position(), _colorId);
  UnsubcribeEvent();
  _index = 0.f;
  _isMarked = false;
  // The projectile has arrived, so it is only forgotten here. Left in place, ReleaseProjectile
  // would discard it once the node is disabled.
  _projectile.Reset();
  CheckNodeBuffDragon();
  if (Dragon* dragon = _target.Get()) dragon->DespawnNode(this);
}

void DragonNode::ReleaseProjectile() {
  ::Projectile* projectile = _projectile.Get();
  // Cleared before OnDiscard, so a call back into this node finds no projectile to release twice.
  _projectile.Reset();
  if (projectile) projectile->OnDiscard();
}

void DragonNode::EndCarriedBuff() {
  if (!_isBuff) return;
  _isBuff = false;
  engine::Component* item = _buffItem.Get();
  _buffItem.Reset();
  if (!item) return;
  if (IBuff* buff = dynamic_cast<IBuff*>(item)) buff->EndBuff();
  // An unshot item ends with its node: it must not ride along on the pooled node.
  engine::GameObject* object = item->gameObject();
  object->transform()->SetParent(nullptr, true);
  object->SetActive(false);
  engine::Object::Destroy(object);
}

void DragonNode::OnDiscard() {
  UnsubcribeEvent();
  _isMarked = false;
  _index = 0.f;
  ReleaseProjectile();
  EndCarriedBuff();
}

void DragonNode::OnDisable() {
  UnsubcribeEvent();
  ReleaseProjectile();
}
