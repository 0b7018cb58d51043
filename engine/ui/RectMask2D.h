#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// Clips what its subtree draws, and what raycasts can hit there, to its rectangle (its screen
// bounding box when rotated). Scroll views put one on their viewport.
class RectMask2D final : public Component {
 public:
  void Deserialize(const Json&, PrefabContext&) {}
};

}  // namespace engine
