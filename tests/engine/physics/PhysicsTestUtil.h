/*
 * Builds a named game object carrying a single box or circle collider and returns the collider, so
 * physics tests can set up a scene in one line each.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

#include <string>

namespace physics_test {

inline engine::BoxCollider2D* MakeBox(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                      float angle = 0.f, int layer = 0) {
  auto* go = engine::GameObject::Create(name);
  // Layer, position and angle are in place before the collider is added; its size follows through
  // the setter. The angle is in degrees about z.
  go->SetLayer(layer);
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles({0, 0, angle});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  return box;
}

inline engine::CircleCollider2D* MakeCircle(const std::string& name, engine::Vector2 position, float radius,
                                            int layer = 0) {
  auto* go = engine::GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(position);
  auto* circle = go->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(radius);
  return circle;
}

}  // namespace physics_test
