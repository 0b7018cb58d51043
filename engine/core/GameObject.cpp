/*
 * Builds and links the object tree, and turns activation changes into component hooks. Ownership
 * moves as a unique_ptr: Create passes a new object to AttachTo, and Detach takes one out of its
 * list for its caller to hold. AttachTo sets links and scene but runs no hooks, so Create calls
 * RefreshActive afterwards. RefreshActive compares the derived state with the cached one and walks
 * down the subtree only on a change.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* go = owned.get();
  go->name_ = std::move(name);
  go->AddComponentOwned(std::make_unique<Transform>());
  GameObject* parentObject = parent ? parent->gameObject() : nullptr;
  Scene* scene = parentObject ? parentObject->scene_ : Engine::Current().ActiveScene();
  go->AttachTo(parentObject, scene, std::move(owned), -1);
  go->RefreshActive();
  return go;
}

GameObject::~GameObject() {
  // Children first, then components, transform last, so nothing sees a half-freed parent.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

Scene* GameObject::GetScene() const { return scene_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::HoldActivation(bool hold) {
  holdActivation_ = hold;
  RefreshActive();
}

bool GameObject::ParentActive() const {
  if (parent_) return parent_->activeInHierarchy_;
  return scene_ != nullptr;
}

// The cached flag changes before the hooks run and before the children are visited, because each
// child reads it through ParentActive. If a parent goes inactive, a child whose own flag is still
// true computes false and is disabled too.
void GameObject::RefreshActive() {
  bool now = activeSelf_ && !holdActivation_ && !IsDestroying() && ParentActive();
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    RunAwakeAndEnable();
  } else {
    RunDisable();
  }
  // Indexed, since a hook may add children and invalidate iterators.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void GameObject::RunAwakeAndEnable() {
  ObjectId self = Id();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->RunAwake();
    // The id is resolved first: if Awake destroyed this object, its members must not be read.
    if (Object::Resolve(self) != this || !activeInHierarchy_) return;  // a hook deactivated us
    // Awake may also have removed or shifted components, so the slot must still hold the same
    // pointer before it is dereferenced.
    if (i < components_.size() && components_[i].get() == c && c->Enabled()) c->RunEnable();
    if (Object::Resolve(self) != this || !activeInHierarchy_) return;
  }
}

void GameObject::RunDisable() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->RunDisable();
    if (Engine::HasCurrent()) Engine::Current().Routines().StopAll(c->Id());
  }
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->Attach(this);
  if (raw->IsTransform()) {
    auto* t = static_cast<Transform*>(raw);
    // The replacement takes over the local pose before the assignment to slot 0 frees the old
    // transform. Slot 0 stays the transform, and this branch returns without registering a
    // behaviour or running Awake.
    if (transform_) {
      t->SetLocalPosition(transform_->LocalPosition());
      t->SetLocalRotation(transform_->LocalRotation());
      t->SetLocalScale(transform_->LocalScale());
      components_[0] = std::move(component);
    } else {
      components_.insert(components_.begin(), std::move(component));
    }
    transform_ = t;
    return raw;
  }
  components_.push_back(std::move(component));
  if (Engine::HasCurrent()) Engine::Current().RegisterBehaviour(raw);
  if (activeInHierarchy_) {
    // Taken before Awake, which may destroy the component and leave the raw pointer dangling.
    ObjectId id = raw->Id();
    raw->RunAwake();
    if (Object::Resolve(id) && activeInHierarchy_ && raw->Enabled()) raw->RunEnable();
  }
  return raw;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
  // The list slot is null after the move, then erased. Dropping the returned pointer would destroy
  // this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index) {
  auto& list = parent ? parent->children_ : scene->roots_;
  // A negative or too large index appends: with three siblings, both -1 and 5 become 3.
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, std::move(self));
  parent_ = parent;
  SetSceneRecursive(parent ? parent->scene_ : scene);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
