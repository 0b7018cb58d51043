#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>

namespace engine {

// What a skeleton shows at one moment: one sprite placed relative to its owner.
struct SkeletonPose {
  std::string sprite;  // sprite name; "" shows nothing
  Vector2 offset{};    // local position of the visual
  Vector2 scale{1, 1};
  float rotation = 0.f;  // degrees about z
  Color color = Color::White();
  bool operator==(const SkeletonPose&) const = default;
};

}  // namespace engine
