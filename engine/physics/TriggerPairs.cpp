/*
 * Keeps a sorted table of touching collider pairs and turns its changes into enter and exit calls
 * on the components of both objects. Update compares a new list with the table, installs it, then
 * announces exits before enters; Remove takes out one collider's pairs between updates. Each
 * pair's told value records how many sides have begun to hear the enter, so an exit reaches just
 * those sides. Handlers may call back into the table, so it is changed before they run and
 * searched again afterwards.
 */
#include "engine/physics/TriggerPairs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <exception>
#include <span>

namespace engine {
namespace {

// Calls the hook on every live component of `self`'s object, re-resolving both sides before each
// call because a handler may destroy either. `stillPaired` stops an enter once a handler has
// already ended the pair (its exit was reported by then).
template <typename StillPaired>
void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter, StillPaired stillPaired) {
  Collider2D* s = self.Get();
  if (!s || !s->gameObject() || !other) return;
  // Handles taken first, as a handler may add or remove components; on the stack for the usual few.
  const auto& components = s->gameObject()->Components();
  std::array<Ref<Component>, 16> local;
  std::vector<Ref<Component>> spilled;
  std::span<Ref<Component>> targets(local.data(), std::min(components.size(), local.size()));
  // Twenty components, for example, go to the heap vector, while sixteen or fewer stay in the
  // array.
  if (components.size() > local.size()) {
    spilled.resize(components.size());
    targets = spilled;
  }
  for (std::size_t i = 0; i < components.size(); ++i) targets[i] = Ref<Component>(components[i].get());
  for (const Ref<Component>& target : targets) {
    Component* c = target.Get();
    Collider2D* o = other.Get();
    // Losing the other collider or the pair ends the whole round, whereas a dying component below
    // is merely skipped.
    if (!o || !stillPaired()) return;
    if (!c || c->IsDestroying() || !c->gameObject() || c->gameObject()->IsDestroying()) continue;
    try {
      if (enter) {
        c->OnTriggerEnter2D(o);
      } else {
        c->OnTriggerExit2D(o);
      }
    } catch (const std::exception& e) {
      Log::Errorf("{} of {} failed: {}", enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", c->Name(), e.what());
    }
  }
}

void NotifyExit(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  // The pair has already left the table when exits go out, so a check for it there would silence
  // every exit.
  Notify(self, other, false, [] { return true; });
}

}  // namespace

// The lower creation id goes first, so colliders 7 and 3 give the pair (3, 7) whichever way round
// they are passed.
TriggerPairs::Pair TriggerPairs::Make(Collider2D& x, Collider2D& y) {
  if (x.CreationId() < y.CreationId())
    return {x.CreationId(), y.CreationId(), Ref<Collider2D>(&x), Ref<Collider2D>(&y)};
  return {y.CreationId(), x.CreationId(), Ref<Collider2D>(&y), Ref<Collider2D>(&x)};
}

bool TriggerPairs::Contains(std::uint64_t a, std::uint64_t b) const { return Find(a, b) != nullptr; }

// Binary search, valid only while pairs_ stays sorted. The result points into pairs_ and must not
// be kept across a handler call.
TriggerPairs::Pair* TriggerPairs::Find(std::uint64_t a, std::uint64_t b) {
  Pair key{a, b, {}, {}};
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
  return it != pairs_.end() && *it == key ? &*it : nullptr;
}

const TriggerPairs::Pair* TriggerPairs::Find(std::uint64_t a, std::uint64_t b) const {
  return const_cast<TriggerPairs*>(this)->Find(a, b);
}

void TriggerPairs::Update(std::vector<Pair>& now) {
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  exits_.clear();
  enters_.clear();
  // If the table holds (1,2) and (1,3) and the new list has (1,3) and (2,4), then (1,2) exits,
  // (2,4) enters and (1,3) stays silent.
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exits_));
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(enters_));
  // Runs before the swap, while Find still searches the old table, so continuing pairs keep their
  // told value.
  for (Pair& p : now) {
    const Pair* old = Find(p.a, p.b);
    p.told = old ? old->told : 0;
  }
  pairs_.swap(now);
  for (const Pair& p : exits_) Announce(p, false);
  for (const Pair& p : enters_) {
    auto paired = [&] { return Contains(p.a, p.b); };
    if (Pair* live = Find(p.a, p.b)) {
      // Set before the call: if this handler ends the pair, the exit still reaches the side being
      // told.
      live->told = 1;
      Notify(p.first, p.second, true, paired);
    }
    // Looked up afresh because the first side's handlers may have removed the pair or shifted the
    // table.
    if (Pair* live = Find(p.a, p.b)) {
      live->told = 2;
      Notify(p.second, p.first, true, paired);
    }
  }
}

void TriggerPairs::Announce(const Pair& p, bool selfIsFirst) {
  // The exit goes to the other side first; a side never told of the enter hears nothing.
  if (selfIsFirst) {
    if (p.told >= 2) NotifyExit(p.second, p.first);
    if (p.told >= 1) NotifyExit(p.first, p.second);
    return;
  }
  if (p.told >= 1) NotifyExit(p.first, p.second);
  if (p.told >= 2) NotifyExit(p.second, p.first);
}

void TriggerPairs::Remove(std::uint64_t creationId, bool report) {
  std::vector<Pair> gone;
  // The stable partition keeps the surviving pairs sorted, which Find and set_difference depend
  // on.
  auto keep = std::stable_partition(pairs_.begin(), pairs_.end(),
                                    [&](const Pair& p) { return p.a != creationId && p.b != creationId; });
  gone.assign(keep, pairs_.end());
  pairs_.erase(keep, pairs_.end());
  if (!report) return;
  for (const Pair& p : gone) Announce(p, p.a == creationId);
}

}  // namespace engine
