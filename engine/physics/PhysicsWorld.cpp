// Colliders live in a table of entries (stable indices, handles to the components) mirrored into a
// Box2D dynamic tree. Nothing is cached across a transform change: each query and each step first
// compares every entry's transform version and refreshes what moved. Triggers are recomputed from
// scratch every step (every trigger probes the tree), and the difference to the previous step's
// table gives the enter and exit reports, so results never depend on the order of registration.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ShapeQueries.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace engine {
namespace {

constexpr int kIgnoreRaycastLayer = 2;

b2AABB ToAabb(Vector2 min, Vector2 max) {
  b2AABB box;
  box.lowerBound = {min.x, min.y};
  box.upperBound = {max.x, max.y};
  return box;
}

// The tree's user data carries the entry index, not an Entry pointer, because entries_ may
// reallocate as it grows while an index keeps naming the same slot.
void* ToUserData(int index) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(index)); }
int FromUserData(void* data) { return static_cast<int>(reinterpret_cast<std::intptr_t>(data)); }

// Gathers the entry index of every proxy the tree reports and decides nothing itself; layer and
// exact shape tests come afterwards.
struct TreeCollector {
  const b2DynamicTree* tree;
  std::vector<int>* out;
  bool QueryCallback(int32 proxy) {
    out->push_back(FromUserData(tree->GetUserData(proxy)));
    // True keeps the query going; false would end it at the first proxy.
    return true;
  }
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    out->push_back(FromUserData(tree->GetUserData(proxy)));
    // Returning the unchanged fraction neither stops nor shortens the ray, so colliders behind the
    // nearest one are collected too.
    return input.maxFraction;
  }
};

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. With mask ~(1u << 2), layer 2 gives 0 and layer 3 gives 1.
bool InMask(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

}  // namespace

PhysicsWorld::PhysicsWorld() : tree_(std::make_unique<b2DynamicTree>()) {
  // Room for a crowded query and a crowded trigger step up front, so the first ones in play do not
  // grow them.
  queryCandidates_.reserve(256);
  tested_.reserve(256);
  testedBefore_.reserve(256);
}
// Defined here, where b2DynamicTree is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

bool PhysicsWorld::FirstWarning(std::string_view key) {
  // The set compares string_view keys directly, so a repeated warning builds no std::string.
  if (warned_.find(key) != warned_.end()) return false;
  warned_.emplace(key);
  return true;
}

void PhysicsWorld::Register(Collider2D& collider) {
  // A non-negative entry_ means already registered, so a second call changes nothing.
  if (collider.entry_ >= 0) return;
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  // Taken only after the table has grown, since emplace_back may move the entries. The fresh Entry
  // starts dirty and without a proxy, so the next Sync computes its shape and puts it in the tree.
  Entry& e = entries_[static_cast<std::size_t>(index)];
  e = Entry{};
  e.collider = Ref<Collider2D>(&collider);
  e.creationId = collider.CreationId();
  e.used = true;
  collider.entry_ = index;
  ++live_;
}

void PhysicsWorld::Unregister(Collider2D& collider, bool report) {
  const int index = collider.entry_;
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  Entry& e = entries_[static_cast<std::size_t>(index)];
  // Copied out because the reset below clears the entry, and the trigger table is keyed by this id
  // rather than by the slot.
  const std::uint64_t id = e.creationId;
  // Must precede the reset, which would lose the proxy number and leave a leaf in the tree
  // pointing at a free slot.
  DropProxy(e);
  e = Entry{};
  free_.push_back(index);
  collider.entry_ = -1;
  --live_;
  // Last: the exit handlers may register or unregister other colliders.
  triggers_.Remove(id, report);
}

// Only sets a flag; however many changes come before the next Sync, the shape is rebuilt once.
void PhysicsWorld::MarkDirty(Collider2D& collider) {
  if (collider.entry_ >= 0 && collider.entry_ < static_cast<int>(entries_.size()))
    entries_[static_cast<std::size_t>(collider.entry_)].dirty = true;
}

void PhysicsWorld::OnObjectDestroyed(Object& object) {
  if (auto* collider = dynamic_cast<Collider2D*>(&object); collider && collider->entry_ >= 0) Unregister(*collider);
}

void PhysicsWorld::DropProxy(Entry& entry) {
  if (entry.proxy < 0) return;
  tree_->DestroyProxy(entry.proxy);
  entry.proxy = -1;
}

void PhysicsWorld::Sync() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.used) continue;
    Collider2D* c = e.collider.Get();
    // An entry whose collider or transform is gone is left as it was; Accept filters out dead
    // handles later.
    Transform* t = c ? c->transform() : nullptr;
    if (!t) continue;
    // The transform's id is compared as well as its version, because a different transform could
    // happen to carry the same version number.
    if (!e.dirty && t->Id() == e.transform && t->Version() == e.version) continue;
    Refresh(e, *c);
  }
}

void PhysicsWorld::Refresh(Entry& e, Collider2D& collider) {
  const Transform* t = collider.transform();
  e.transform = t->Id();
  e.version = t->Version();
  e.dirty = false;
  e.shape = collider.WorldShape();
  // The counter only rises and is never reset, so a slot reused by another collider cannot match a
  // shape test remembered for the former one.
  e.shapeSerial = ++shapeSerials_;
  e.z = t->Position().z;
  // An invalid shape leaves the tree but keeps its entry. As the version is already recorded, it
  // is not tried again until the transform changes or MarkDirty is called.
  if (!e.shape.IsValid()) {
    DropProxy(e);
    return;
  }
  const b2AABB box = ToAabb(e.shape.min, e.shape.max);
  if (e.proxy < 0) {
    e.proxy = tree_->CreateProxy(box, ToUserData(collider.entry_));
  } else {
    tree_->MoveProxy(e.proxy, box, b2Vec2(0.f, 0.f));
  }
}

std::vector<int> PhysicsWorld::Candidates(Vector2 min, Vector2 max) {
  std::vector<int> out;
  Candidates(min, max, out);
  return out;
}

// Fills a caller's buffer so its capacity can be reused. The result is a superset in tree order:
// the tree stores padded boxes, so near misses appear and callers must still run an exact test.
void PhysicsWorld::Candidates(Vector2 min, Vector2 max, std::vector<int>& out) {
  out.clear();
  TreeCollector collector{tree_.get(), &out};
  tree_->Query(&collector, ToAabb(min, max));
}

// The two ends must differ, as the tree needs a direction to trace; RaycastAll sends zero
// distances to PointHits instead. From (2, 3) along (1, 0) for 5 units, the segment ends at (7,
// 3).
std::vector<int> PhysicsWorld::RayCandidates(Vector2 from, Vector2 to) {
  std::vector<int> out;
  TreeCollector collector{tree_.get(), &out};
  b2RayCastInput input;
  input.p1 = {from.x, from.y};
  input.p2 = {to.x, to.y};
  input.maxFraction = 1.f;
  tree_->RayCast(&collector, input);
  return out;
}

// Turns a candidate index into a live collider, or null when the slot is free, the shape invalid,
// the component gone or the layer outside the mask.
Collider2D* PhysicsWorld::Accept(int index, std::uint32_t mask) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  const Entry& e = entries_[static_cast<std::size_t>(index)];
  if (!e.used || !e.shape.IsValid()) return nullptr;
  Collider2D* c = e.collider.Get();
  return c && InMask(c->Layer(), mask) ? c : nullptr;
}

void PhysicsWorld::SortHits(std::vector<RaycastHit2D>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    // Distances are compared exactly: with a tolerance, "equal" would not be transitive and
    // std::sort would lose the strict ordering it requires.
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->CreationId() < y.collider->CreationId();
  });
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   std::uint32_t mask) {
  if (distance <= 0.f) {
    std::vector<RaycastHit2D> hits = PointHits(origin, mask);
    // PointHits leaves the normal zero; here it faces back along the ray, like a hit that starts
    // inside a collider.
    for (RaycastHit2D& hit : hits) hit.normal = -direction;
    return hits;
  }
  Sync();
  std::vector<RaycastHit2D> hits;
  for (int index : RayCandidates(origin, origin + direction * distance)) {
    Collider2D* c = Accept(index, mask);
    if (!c) continue;
    const auto hit =
        ShapeQueries::RayCast(entries_[static_cast<std::size_t>(index)].shape, origin, direction, distance);
    if (hit) hits.push_back({c, hit->point, hit->normal, hit->distance});
  }
  SortHits(hits);
  return hits;
}

std::vector<RaycastHit2D> PhysicsWorld::PointHits(Vector2 point, std::uint32_t mask) {
  Sync();
  std::vector<RaycastHit2D> hits;
  for (int index : Candidates(point, point)) {
    Collider2D* c = Accept(index, mask);
    if (c && ShapeQueries::Contains(entries_[static_cast<std::size_t>(index)].shape, point))
      hits.push_back({c, point, {}, 0.f});
  }
  SortHits(hits);
  return hits;
}

std::vector<RaycastHit2D> PhysicsWorld::ShapeCastAll(const ColliderShape& shape, Vector2 direction, float distance,
                                                     std::uint32_t mask) {
  Sync();
  // The bounds cover the whole sweep, growing only on the side of travel. A box spanning x from -1
  // to 1 moved 5 units right queries -1 to 6; moved left, -6 to 1.
  const Vector2 end = direction * distance;
  const Vector2 min{shape.min.x + std::min(0.f, end.x), shape.min.y + std::min(0.f, end.y)};
  const Vector2 max{shape.max.x + std::max(0.f, end.x), shape.max.y + std::max(0.f, end.y)};
  std::vector<RaycastHit2D> hits;
  for (int index : Candidates(min, max)) {
    Collider2D* c = Accept(index, mask);
    if (!c) continue;
    const auto hit =
        ShapeQueries::ShapeCast(shape, direction, distance, entries_[static_cast<std::size_t>(index)].shape);
    if (hit) hits.push_back({c, hit->point, hit->normal, hit->distance});
  }
  SortHits(hits);
  return hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapAll(const ColliderShape& shape, std::uint32_t mask) {
  Sync();
  std::vector<Collider2D*> out;
  for (int index : Candidates(shape.min, shape.max)) {
    Collider2D* c = Accept(index, mask);
    if (c && ShapeQueries::Overlap(shape, entries_[static_cast<std::size_t>(index)].shape)) out.push_back(c);
  }
  // The tree's order depends on its internal layout, so creation order has to be restored here.
  std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->CreationId() < y->CreationId(); });
  return out;
}

Collider2D* PhysicsWorld::FirstOverlap(const ColliderShape& shape, std::uint32_t mask) {
  Sync();
  Candidates(shape.min, shape.max, queryCandidates_);
  Collider2D* first = nullptr;
  for (int index : queryCandidates_) {
    Collider2D* c = Accept(index, mask);
    // The cheap id comparison runs before the exact test. If ids 9, 4 and 7 come in and 9 and 4
    // both overlap, 4 replaces 9 and 7 is skipped untested.
    if (c && (!first || c->CreationId() < first->CreationId()) &&
        ShapeQueries::Overlap(shape, entries_[static_cast<std::size_t>(index)].shape))
      first = c;
  }
  return first;
}

Collider2D* PhysicsWorld::TopmostAt(Vector2 worldPoint) {
  Collider2D* best = nullptr;
  float bestZ = 0.f;
  for (const RaycastHit2D& hit : PointHits(worldPoint, ~(1u << kIgnoreRaycastLayer))) {
    const float z = entries_[static_cast<std::size_t>(hit.collider->entry_)].z;
    // With (z 0, id 3), (z -1, id 5) and (z -1, id 8), the second wins on z and the third then
    // wins the tie on its later id.
    if (!best || z < bestZ || (z == bestZ && hit.collider->CreationId() > best->CreationId())) {
      best = hit.collider;
      bestZ = z;
    }
  }
  return best;
}

// Reuses the previous step's answer when both serials still match. The indices are ordered,
// trigger first, so two triggers facing each other are remembered as two separate tests.
bool PhysicsWorld::PairOverlaps(int trigger, int other) {
  const Entry& t = entries_[static_cast<std::size_t>(trigger)];
  const Entry& o = entries_[static_cast<std::size_t>(other)];
  PairTest test{trigger, other, t.shapeSerial, o.shapeSerial, false};
  const auto before = std::lower_bound(testedBefore_.begin(), testedBefore_.end(), test);
  if (before != testedBefore_.end() && before->trigger == trigger && before->other == other &&
      before->triggerShape == test.triggerShape && before->otherShape == test.otherShape)
    test.overlap = before->overlap;
  else test.overlap = ShapeQueries::Overlap(t.shape, o.shape);
  // Recorded even when reused; otherwise the answer would be missing from the next step's table.
  tested_.push_back(test);
  return test.overlap;
}

void PhysicsWorld::OverlappingPairs() {
  pairs_.clear();
  tested_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.used || !e.shape.IsValid()) continue;
    Collider2D* trigger = e.collider.Get();
    if (!trigger || !trigger->IsTrigger()) continue;
    Candidates(e.shape.min, e.shape.max, candidates_);
    for (int index : candidates_) {
      if (index == static_cast<int>(i)) continue;
      Collider2D* other = Accept(index, Layers::kAll);
      // Colliders on the same object never trigger one another.
      if (!other || other->gameObject() == trigger->gameObject()) continue;
      // Two overlapping triggers each add the same pair; TriggerPairs::Update removes the
      // duplicate.
      if (PairOverlaps(static_cast<int>(i), index)) pairs_.push_back(TriggerPairs::Make(*trigger, *other));
    }
  }
  // PairOverlaps searches this table by bisection next step, so it must be sorted before the swap.
  // The swap also keeps both buffers' capacity.
  std::sort(tested_.begin(), tested_.end());
  tested_.swap(testedBefore_);
}

void PhysicsWorld::StepPhysics(float /*scaledDelta*/) {
  // Shapes must be current before pairs are collected. Handlers run only inside Update, after the
  // loop over entries_ has ended, so they may register or unregister colliders.
  Sync();
  OverlappingPairs();
  triggers_.Update(pairs_);
}

void PhysicsWorld::DispatchPresses() {
  if (!Input::GetMouseButtonDown(0)) return;
  if (pointerOverUI_ && pointerOverUI_()) return;
  Collider2D* top = TopmostAt(ScreenToWorld(Input::MousePosition()));
  if (!top || !top->gameObject()) return;
  std::vector<Ref<Component>> targets;
  // Handles are taken before any handler runs, since one may add, remove or destroy components and
  // upset a direct walk over the list.
  for (const auto& c : top->gameObject()->Components()) targets.emplace_back(c.get());
  for (const Ref<Component>& target : targets) {
    Component* c = target.Get();
    if (!c || c->IsDestroying()) continue;
    // One component's exception is logged and the remaining components still get the press.
    try {
      c->OnPointerDown();
    } catch (const std::exception& e) {
      Log::Errorf("OnPointerDown of {} failed: {}", c->Name(), e.what());
    }
  }
}

}  // namespace engine
