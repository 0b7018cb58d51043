/*
 * Destroys a scene's root objects singly, last in the list first.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}
}  // namespace engine
