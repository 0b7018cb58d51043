#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class GameObject;
class Prefab;
class Transform;

struct BuildOptions {
  Transform* parent = nullptr;      // null: roots of the active scene
  bool childrenAsRoots = false;     // scene files: the root's children become the roots
  std::optional<Vector3> position;  // world placement of each root
  std::optional<Quaternion> rotation;
  std::function<bool(const GameObject&)> accept;  // a refused root is destroyed before it wakes
  bool asleep = false;                            // roots left inactive: nothing wakes until activated
};

// Two passes over a prefab: create every object and component (activation held), then read every
// component's fields with references resolvable, then release activation root by root so Awake and
// OnEnable run in hierarchy order on fully read state.
struct PrefabBuilder {
  // The roots built, in order; empty when nothing could be built.
  static std::vector<GameObject*> Build(const Prefab& prefab, const BuildOptions& options);
};

}  // namespace engine
