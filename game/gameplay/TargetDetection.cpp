/*
 * Collects the dragon nodes inside a trigger box and hands them to cannon slots by colour.
 * Entering nodes are listed once and kept in sibling order, so a slot gets the first unclaimed
 * node of its colour. GetTarget takes a node off the list as it assigns it. Any change of the box
 * size empties the list and lets the physics fill it again.
 */
#include "game/gameplay/TargetDetection.h"

#include <algorithm>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/LevelController.h"

namespace {

DragonNode* NodeOf(engine::Collider2D* other) {
  return other && other->gameObject() ? other->gameObject()->GetComponentInParent<DragonNode>() : nullptr;
}

}  // namespace

void TargetDetection::Awake() {
  _listTarget.clear();
  _collider = gameObject()->GetComponent<engine::BoxCollider2D>();
  if (engine::BoxCollider2D* collider = _collider.Get()) {
    collider->SetIsTrigger(true);
    collider->SetOffset({OFF_SET.x, OFF_SET.y});
  } else {
    engine::Log::Warning("TargetDetection: no BoxCollider2D on its object, no node will be seen");
  }
  // Looks among the parents only when the level's fields did not name one.
  if (!_level) _level = gameObject()->GetComponentInParent<LevelController>();
  UpdateRange(false);
}

void TargetDetection::UpdateRange(bool isExtend) {
  _isExtendRange = isExtend;
  const engine::Vector2 size = (isExtend ? EXTEND_SIZE : NORMAL_SIZE) + _rangeBonus;
  if (engine::BoxCollider2D* collider = _collider.Get()) collider->SetSize(size);
  ResetTarget();
}

void TargetDetection::UpdateRangeBonus() {
  // Assigned, not added up, so repeated calls change nothing. The normal box becomes twice as wide
  // and 1.1 times as high; the extended box grows by the same amounts.
  _rangeBonus = {NORMAL_SIZE.x, NORMAL_SIZE.y * 0.1f};
  UpdateRange(_isExtendRange);
}

void TargetDetection::ResetTarget() {
  _listTarget.clear();
  engine::BoxCollider2D* collider = _collider.Get();
  if (!collider) return;
  // Disabling reports every node inside as leaving (claims not yet shot are released); the next
  // physics step reports them entering again, so they are handed out afresh.
  collider->SetEnabled(false);
  collider->SetEnabled(true);
}

void TargetDetection::GetTarget(CannonSlot* slot) {
  LevelController* level = _level.Get();
  if (!slot || !level) return;
  // Each round takes one node off the list, so a slot that stays active ends the loop when its
  // colour runs out.
  while (slot->IsActive() && level->EnableCannon()) {
    const int index = FindTarget(slot->ColorId());
    if (index < 0) return;
    DragonNode* node = _listTarget[static_cast<std::size_t>(index)].Get();
    // Removed before the assignment, while the index still fits the list.
    _listTarget.erase(_listTarget.begin() + index);
    slot->AssignTarget(node);
  }
}

void TargetDetection::OnTriggerEnter2D(engine::Collider2D* other) {
  DragonNode* node = NodeOf(other);
  // A repeated enter report for a listed node is ignored, so it cannot be handed out twice.
  if (!node || IsListed(node)) return;
  _listTarget.emplace_back(node);
  if (LevelController* level = _level.Get()) level->UpdateTarget();
  SortTargets();
}

void TargetDetection::OnTriggerExit2D(engine::Collider2D* other) {
  DragonNode* node = NodeOf(other);
  if (!node) return;
  // A node with a bullet in flight keeps its claim: the bullet follows it out of the box.
  if (node->IsMarked() && !node->Projectile()) {
    // The level is told while the node is still marked; the mark is cleared afterwards.
    if (LevelController* level = _level.Get()) level->CheckOutOfRange(node);
    node->MarkedTarget(false);
  }
  const engine::Ref<DragonNode> ref(node);
  const auto it = std::find(_listTarget.begin(), _listTarget.end(), ref);
  // Absence is normal here: GetTarget may have taken the node, or ResetTarget may have cleared the
  // list.
  if (it != _listTarget.end()) _listTarget.erase(it);
}

void TargetDetection::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_level));
}

bool TargetDetection::IsListed(DragonNode* node) const {
  const engine::Ref<DragonNode> ref(node);
  return std::find(_listTarget.begin(), _listTarget.end(), ref) != _listTarget.end();
}

// Drops dead references as it scans and returns an index that holds only until the list changes.
// For colours 2, dead, 1 and a request for 1, the dead entry is erased and the result is 1. Marked
// nodes are passed over but stay listed.
int TargetDetection::FindTarget(int colorId) {
  for (std::size_t i = 0; i < _listTarget.size();) {
    const DragonNode* node = _listTarget[i].Get();
    if (!node) {
      _listTarget.erase(_listTarget.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!node->IsMarked() && node->ColorId() == colorId) return static_cast<int>(i);
    ++i;
  }
  return -1;
}

void TargetDetection::SortTargets() {
  // Each listed node's sibling index, found by walking each of their parents once (asking every
  // node would walk its siblings per node). The buffers are kept, so a sort allocates nothing.
  _listedObjects.clear();
  for (std::size_t i = 0; i < _listTarget.size(); ++i) {
    const DragonNode* node = _listTarget[i].Get();
    if (node) _listedObjects.push_back({node->gameObject(), i});
  }
  // The binary search below depends on this order.
  std::sort(_listedObjects.begin(), _listedObjects.end());
  _sortKeys.clear();
  // Entries that get no sibling index, such as dead references, keep 0 and so sort to the front.
  for (const auto& ref : _listTarget) _sortKeys.push_back({0, _sortKeys.size(), ref});
  _parents.clear();
  for (const auto& [object, slot] : _listedObjects) {
    const engine::GameObject* parent = object->Parent();
    if (!parent || std::find(_parents.begin(), _parents.end(), parent) != _parents.end()) continue;
    _parents.push_back(parent);
    const auto& children = parent->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const engine::GameObject* child = children[i].get();
      auto it = std::lower_bound(_listedObjects.begin(), _listedObjects.end(), ListedObject{child, 0});
      for (; it != _listedObjects.end() && it->object == child; ++it) _sortKeys[it->slot].index = static_cast<int>(i);
    }
  }
  // Not stable_sort: that takes a buffer from the heap on every call.
  std::sort(_sortKeys.begin(), _sortKeys.end(), [](const SortKey& a, const SortKey& b) {
    // Nodes of different parents can share an index; their earlier list position then decides,
    // which keeps the result stable.
    return a.index != b.index ? a.index < b.index : a.order < b.order;
  });
  // The keys hold their own references, so overwriting the list here loses no entry.
  for (std::size_t i = 0; i < _sortKeys.size(); ++i) _listTarget[i] = _sortKeys[i].node;
}
