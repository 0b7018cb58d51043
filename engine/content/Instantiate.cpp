/*
 * Builds instances from a prefab, or clones an object by building its recorded source prefab
 * again. Both routes fill a BuildOptions and meet in Make, which runs PrefabBuilder and records
 * the source of the new root. A clone is therefore recorded too and can be cloned in turn.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/PrefabBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Position and rotation left empty keep the placement written in the prefab; given values are
// applied by the builder as world values.
BuildOptions Placed(Transform* parent, std::optional<Vector3> position = {}, std::optional<Quaternion> rotation = {}) {
  BuildOptions options;
  options.parent = parent;
  options.position = position;
  options.rotation = rotation;
  return options;
}

GameObject* Make(const Prefab& prefab, const BuildOptions& options) {
  auto roots = PrefabBuilder::Build(prefab, options);
  if (roots.empty()) return nullptr;
  GameObject* root = roots.front();
  // The record shares ownership, so the prefab's JSON stays alive for later clones after other
  // holders let go. A prefab that no shared_ptr owns gives an empty lock and is not recorded.
  if (auto shared = prefab.weak_from_this().lock())
    Engine::Current().GetOrAddSystem<ContentSystem>().RecordSource(*root, std::move(shared));
  return root;
}

GameObject* Clone(const GameObject* original, const BuildOptions& options) {
  if (!original || !Engine::HasCurrent()) {
    Log::Warning("Instantiate: nothing to clone");
    return nullptr;
  }
  auto* system = Engine::Current().FindSystem<ContentSystem>();
  auto source = system ? system->SourceOf(*original) : nullptr;
  if (!source) {
    Log::Warningf("Instantiate: '{}' was not built from a prefab and cannot be cloned", original->Name());
    return nullptr;
  }
  return Make(*source, options);
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Make(prefab, Placed(parent)); }

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return Make(prefab, Placed(parent, position, rotation));
}

GameObject* Instantiate(const GameObject* original, Transform* parent) { return Clone(original, Placed(parent)); }

GameObject* InstantiateAsleep(const GameObject* original, Transform* parent) {
  BuildOptions options = Placed(parent);
  options.asleep = true;
  return Clone(original, options);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  return Clone(original, Placed(parent, position, rotation));
}

namespace content_detail {

GameObject* InstantiateIf(const Prefab& prefab, Transform* parent,
                          const std::function<bool(const GameObject&)>& accept) {
  BuildOptions options = Placed(parent);
  options.accept = accept;
  GameObject* go = Make(prefab, options);
  if (!go) Log::Warningf("Instantiate: '{}' has no root component of the requested type", prefab.Path());
  return go;
}

// Finds the counterpart by position: if the original is at index 2 of its object's components, the
// result is index 2 of the clone's. This relies on both lists having the same order.
Component* CloneComponent(const Component* original, Transform* parent, std::optional<Vector3> position,
                          std::optional<Quaternion> rotation) {
  GameObject* owner = original ? original->gameObject() : nullptr;
  if (!owner) {
    Log::Warning("Instantiate: nothing to clone");
    return nullptr;
  }
  const auto& components = owner->Components();
  std::size_t index = 0;
  while (index < components.size() && components[index].get() != original) ++index;
  GameObject* clone = Clone(owner, Placed(parent, position, rotation));
  // The clone starts from the prefab, so a component added to the original later, say at index 3,
  // may have no counterpart in a clone with three components.
  if (!clone || index >= clone->Components().size()) return nullptr;
  return clone->Components()[index].get();
}

}  // namespace content_detail
}  // namespace engine
