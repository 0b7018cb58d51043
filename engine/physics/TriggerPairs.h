#pragma once
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

// The table of overlapping collider pairs that involve a trigger, keyed by creation ids. Reports
// enter and exit to every live component on both objects, in key order.
class TriggerPairs {
 public:
  struct Pair {
    std::uint64_t a = 0, b = 0;  // creation ids, a < b
    Ref<Collider2D> first;       // the collider with id a
    Ref<Collider2D> second;
    int told = 0;  // sides told of the enter so far (first, then second): exits go to those only
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };

  static Pair Make(Collider2D& x, Collider2D& y);

  // Replaces the table with `now` (any order, duplicates allowed): exits first, then enters. A pair
  // removed by a callback meanwhile is not entered. `now` is left holding the old table's storage,
  // for the caller to clear and fill next time without allocating.
  void Update(std::vector<Pair>& now);
  // Forgets every pair of the collider and, with `report`, reports the exits at once: to the other
  // side first, then to the collider's own object.
  void Remove(std::uint64_t creationId, bool report = true);
  void Clear() { pairs_.clear(); }

  std::size_t Count() const { return pairs_.size(); }
  bool Contains(std::uint64_t a, std::uint64_t b) const;

 private:
  Pair* Find(std::uint64_t a, std::uint64_t b);
  const Pair* Find(std::uint64_t a, std::uint64_t b) const;
  // Exit to the sides that heard the enter; `selfIsFirst` names the side that is going away.
  static void Announce(const Pair& p, bool selfIsFirst);

  std::vector<Pair> pairs_;           // sorted, unique
  std::vector<Pair> exits_, enters_;  // Update's, kept for their storage
};

}  // namespace engine
