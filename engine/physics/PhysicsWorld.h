#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/TriggerPairs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class b2DynamicTree;

namespace engine {

class Collider2D;

// The engine's 2D collision facility: enabled colliders in a broad-phase tree, queries against the
// transforms as they are now, trigger enter/exit after each physics step, and presses on colliders.
// Queries expect checked input (Physics2D does the checking); pointers they return are valid only
// within the call. Orderings: distance, then collider creation order.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  // The current engine's world, created on first use.
  static PhysicsWorld& Get();

  // Presses over UI go to the UI, not to colliders (the UI module installs this).
  void SetPointerOverUIQuery(std::function<bool()> query) { pointerOverUI_ = std::move(query); }
  // Screen pixels (y down) to world (the world camera installs this); identity by default.
  void SetScreenToWorld(std::function<Vector2(Vector2)> convert) { screenToWorld_ = std::move(convert); }
  Vector2 ScreenToWorld(Vector2 screen) const { return screenToWorld_ ? screenToWorld_(screen) : screen; }

  // `direction` unit length, `distance` finite and >= 0.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask);
  // Hits at distance 0 for colliders containing the point, in creation order.
  std::vector<RaycastHit2D> PointHits(Vector2 point, std::uint32_t mask);
  // `shape` valid, `direction` unit length, `distance` finite and >= 0.
  std::vector<RaycastHit2D> ShapeCastAll(const ColliderShape& shape, Vector2 direction, float distance,
                                         std::uint32_t mask);
  // Colliders overlapping the shape, in creation order.
  std::vector<Collider2D*> OverlapAll(const ColliderShape& shape, std::uint32_t mask);
  // OverlapAll's first (the oldest collider), without building the list.
  Collider2D* FirstOverlap(const ColliderShape& shape, std::uint32_t mask);

  // The collider a press at this world point lands on: the smallest world z, then the latest
  // created (drawn last, so on top). Ignores the "Ignore Raycast" layer. Null when none.
  Collider2D* TopmostAt(Vector2 worldPoint);

  // True the first time `key` is seen by this world: bad query input warns once, not every frame.
  bool FirstWarning(std::string_view key);

  std::size_t ColliderCount() const { return live_; }
  std::size_t TriggerPairCount() const { return triggers_.Count(); }

  void StepPhysics(float scaledDelta) override;
  void DispatchPresses() override;
  void OnObjectDestroyed(Object& object) override;

 private:
  friend class Collider2D;
  struct Entry {
    Ref<Collider2D> collider;
    std::uint64_t creationId = 0;
    ObjectId transform;
    std::uint64_t version = 0;
    int proxy = -1;
    ColliderShape shape;
    float z = 0.f;
    std::uint64_t shapeSerial = 0;  // new with every refresh: a test of two serials gives one answer
    bool dirty = true;
    bool used = false;
  };
  // One trigger step's shape test, kept for the next step: most pairs have not moved since.
  struct PairTest {
    int trigger = 0, other = 0;
    std::uint64_t triggerShape = 0, otherShape = 0;
    bool overlap = false;
    bool operator<(const PairTest& o) const { return trigger != o.trigger ? trigger < o.trigger : other < o.other; }
  };

  void Register(Collider2D& collider);
  // With `report`, exits are reported at once; without (a collider being freed), pairs are dropped.
  void Unregister(Collider2D& collider, bool report = true);
  void MarkDirty(Collider2D& collider);
  // Refreshes the geometry of colliders whose transform or authored shape changed.
  void Sync();
  void Refresh(Entry& entry, Collider2D& collider);
  void DropProxy(Entry& entry);
  std::vector<int> Candidates(Vector2 min, Vector2 max);
  void Candidates(Vector2 min, Vector2 max, std::vector<int>& out);
  std::vector<int> RayCandidates(Vector2 from, Vector2 to);
  Collider2D* Accept(int index, std::uint32_t mask);
  // Into pairs_ (cleared first).
  void OverlappingPairs();
  // ShapeQueries::Overlap of a trigger and a candidate, from the last step's tests when neither
  // shape was refreshed since.
  bool PairOverlaps(int trigger, int other);
  static void SortHits(std::vector<RaycastHit2D>& hits);

  std::unique_ptr<b2DynamicTree> tree_;
  std::vector<Entry> entries_;
  std::vector<int> free_;
  std::size_t live_ = 0;
  TriggerPairs triggers_;
  // The trigger step's buffers, kept so a step allocates nothing.
  std::vector<TriggerPairs::Pair> pairs_;
  std::vector<int> candidates_;
  std::vector<PairTest> tested_, testedBefore_;  // this step's and the last one's, sorted
  std::uint64_t shapeSerials_ = 0;
  std::vector<int> queryCandidates_;  // FirstOverlap's
  std::function<bool()> pointerOverUI_;
  std::function<Vector2(Vector2)> screenToWorld_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
