#pragma once
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;

// One hit of a ray or shape cast. The collider pointer is valid only within the call that returned it.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{};       // contact point in world space
  Vector2 normal{};      // outward from the struck collider; zero for point queries
  float distance = 0.f;  // how far the ray or shape travelled; 0 when it started inside

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
