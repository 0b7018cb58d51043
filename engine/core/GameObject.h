#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Transform;
class Scene;

namespace detail {
// dynamic_cast compares type names on every miss, and the UI asks each object for several
// component types every frame. Whether and where a component converts to T is fixed by its most
// derived type (no virtual bases in the engine or the game), so the answer is kept per (T, type).
// Components live on the main thread only.
template <typename T>
T* ComponentCast(Component* c) {
  static constexpr std::size_t kSlots = 64;  // a power of two
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static std::array<Slot, kSlots> slots{};
  const std::type_info* type = &typeid(*c);
  std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
  for (std::size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) & (kSlots - 1)) {
    Slot& slot = slots[at];
    if (slot.type == type)
      return slot.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
    if (slot.type) continue;
    T* cast = dynamic_cast<T*>(c);
    slot.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotA;
    slot.type = type;
    return cast;
  }
  return dynamic_cast<T*>(c);
}
}  // namespace detail

// A node of the scene tree. Owns its components (the transform first) and its children.
class GameObject final : public Object {
 public:
  // Creates an active object under `parent`, or as a root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* GetScene() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake (first activation) and OnEnable/OnDisable on real transitions of the subtree.
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Adds a component; a transform-like component replaces the transform (handles to the old die).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AddComponentOwned(std::move(owned));
    return raw;
  }
  Component* AddComponentOwned(std::unique_ptr<Component> component);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  // Room for `count` children, so parenting up to that many under it never grows the list.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  GameObject* Parent() const { return parent_; }

  // Prefab instantiation builds a subtree with activation held, then releases it once fields
  // are set, so Awake sees deserialized state.
  void HoldActivation(bool hold);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneManager;
  friend class Object;
  GameObject() = default;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  bool ParentActive() const;
  void RefreshActive();
  void RunAwakeAndEnable();
  void RunDisable();
  std::unique_ptr<GameObject> Detach();
  void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index);
  void SetSceneRecursive(Scene* scene);
  void RemoveComponent(Component* component);

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool holdActivation_ = false;
};

}  // namespace engine
