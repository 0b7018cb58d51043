#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

// One chain of route points, in travel order.
struct Waypoint {
  std::vector<engine::Ref<engine::Transform>> Pos;
};
