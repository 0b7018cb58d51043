/*
 * Keeps per-object records for cloning and releasing, and builds one cached template per path
 * under an inactive holder. The records are keyed by object id and dropped when the object is
 * destroyed; the templates are cached by path and thrown away when the asset generation changes.
 */
#include "engine/content/ContentSystem.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Transform.h"

namespace engine {

void ContentSystem::RecordSource(const GameObject& root, std::shared_ptr<const Prefab> prefab) {
  sources_[Key(root.Id())] = std::move(prefab);
}

std::shared_ptr<const Prefab> ContentSystem::SourceOf(const GameObject& root) const {
  auto it = sources_.find(Key(root.Id()));
  return it == sources_.end() ? nullptr : it->second;
}

void ContentSystem::TrackLoaded(const GameObject& instance) { loaded_.insert(Key(instance.Id())); }

bool ContentSystem::ForgetLoaded(const GameObject& instance) { return loaded_.erase(Key(instance.Id())) > 0; }

GameObject* ContentSystem::Template(std::string_view path) {
  if (generation_ != Resources::Generation()) {
    for (auto& [name, ref] : templates_) Object::Destroy(ref.Get());
    templates_.clear();
    generation_ = Resources::Generation();
  }
  // A Ref whose object has been destroyed tests false, so that template is built again and
  // replaces the entry.
  if (auto it = templates_.find(path); it != templates_.end() && it->second) return it->second.Get();
  auto prefab = Resources::LoadPrefab("Resources/" + std::string(path));
  if (!prefab) return nullptr;
  GameObject* instance = Instantiate(*prefab, Holder().transform());
  if (instance) templates_[std::string(path)] = instance;
  return instance;
}

// Created on demand, and again if it was destroyed. It is made inactive before a template is put
// under it, so templates stay inactive in the hierarchy.
GameObject& ContentSystem::Holder() {
  if (GameObject* holder = holder_.Get()) return *holder;
  GameObject* holder = GameObject::Create("Resources");
  holder->SetActive(false);
  Object::DontDestroyOnLoad(holder);
  holder_ = holder;
  return *holder;
}

void ContentSystem::OnObjectDestroyed(Object& object) {
  std::uint64_t key = Key(object.Id());
  sources_.erase(key);
  loaded_.erase(key);
}

}  // namespace engine
