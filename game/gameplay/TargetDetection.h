#pragma once
#include <functional>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

class CannonSlot;
class DragonNode;
class LevelController;

// The cannons' shared trigger box: lists the nodes inside and hands unclaimed nodes of a cannon's
// colour to the active cannons in firing order.
class TargetDetection : public engine::Component {
 public:
  static constexpr engine::Vector2 NORMAL_SIZE{6.f, 2.5f};
  static constexpr engine::Vector2 EXTEND_SIZE{8.f, 4.f};  // while the sniper booster runs
  static constexpr engine::Vector3 OFF_SET{0.f, 1.7f, 0.f};

  // Sets the size and detects again.
  void UpdateRange(bool isExtend);
  // The princess's range perk.
  void UpdateRangeBonus();
  // Forgets every listed node and detects again.
  void ResetTarget();
  // Hands targets to one cannon while it is active and cannons are enabled.
  void GetTarget(CannonSlot* slot);

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // Fields: "_level" ("@id" of the level root; found among the parents when absent). The object
  // needs a BoxCollider2D; Awake makes it a trigger with offset OFF_SET and the normal size.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  struct SortKey {
    int index = 0;
    std::size_t order = 0;  // place in the list before sorting: ties keep it
    engine::Ref<DragonNode> node;
  };

  bool IsListed(DragonNode* node) const;
  // Index in _listTarget of the first unclaimed node of that colour, -1 when none; drops dead entries.
  int FindTarget(int colorId);
  void SortTargets();

  engine::Ref<LevelController> _level;
  std::vector<engine::Ref<DragonNode>> _listTarget;  // sorted by sibling index after each entry
  engine::Ref<engine::BoxCollider2D> _collider;
  engine::Vector2 _rangeBonus;
  bool _isExtendRange = false;
  struct ListedObject {
    const engine::GameObject* object = nullptr;
    std::size_t slot = 0;  // in _listTarget
    bool operator<(const ListedObject& o) const {
      return object != o.object ? std::less<>()(object, o.object) : slot < o.slot;
    }
  };
  // Reused by every sort.
  std::vector<SortKey> _sortKeys;
  std::vector<ListedObject> _listedObjects;
  std::vector<const engine::GameObject*> _parents;
};
