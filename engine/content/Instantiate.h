#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace engine {

class Transform;

// A new instance of the prefab under `parent` (keeping the prefab's local placement) or at the
// active scene's root. Every field is read before Awake/OnEnable run, in hierarchy order.
// Null with a log line when nothing could be built. The pointer is valid for the current call.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// The same, with the root placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// A fresh instance of the prefab that built `original` (an instance root or a Resources template).
// Runtime changes to the original are not copied. Null with a warning for anything else.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// The same, its root left inactive: built now, woken (Awake, OnEnable) by a later SetActive(true),
// as if it had been instantiated then. For building ahead of need.
GameObject* InstantiateAsleep(const GameObject* original, Transform* parent = nullptr);

namespace content_detail {
GameObject* InstantiateIf(const Prefab& prefab, Transform* parent,
                          const std::function<bool(const GameObject&)>& accept);
Component* CloneComponent(const Component* original, Transform* parent, std::optional<Vector3> position,
                          std::optional<Quaternion> rotation);
}  // namespace content_detail

// The root's T of a new instance; when the root has no T nothing is kept and the result is null.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
  GameObject* go = content_detail::InstantiateIf(
      prefab, parent, [](const GameObject& root) { return root.GetComponent<T>() != nullptr; });
  return go ? go->GetComponent<T>() : nullptr;
}

// Clones the object of a template component (Resources::Load<Popup>) and returns its counterpart.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
  return dynamic_cast<T*>(content_detail::CloneComponent(original, parent, std::nullopt, std::nullopt));
}
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                                        Transform* parent = nullptr) {
  return dynamic_cast<T*>(content_detail::CloneComponent(original, parent, position, rotation));
}

}  // namespace engine
