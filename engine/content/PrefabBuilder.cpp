/*
 * Builds a prefab's JSON tree into live objects in three phases. First the tree is walked, nested
 * prefabs included: objects and components are created, ids registered and field reads queued,
 * with overrides patched into the queue. Then ReadAll runs the queued reads, which resolve
 * references through Find. Last, Release places the roots, drops refused ones and lifts the hold
 * on activation. Objects are carried between phases as ids and resolved again, since component
 * code may destroy them.
 */
#include "engine/content/PrefabBuilder.h"

#include "engine/content/Prefab.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// stack_ counts the top prefab too, so at most 31 placements can be open below it.
constexpr std::size_t kMaxNesting = 32;
constexpr std::size_t kNoRead = static_cast<std::size_t>(-1);

// Slot in the high half, generation in the low: slot 3, generation 2 gives 0x300000002. A reused
// slot gets a different key as long as its generation differs.
std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.slot} << 32) | id.generation; }

// Static, because queued reads keep a pointer to it until ReadAll.
const Json& EmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// The cast is unchecked: T must match the kind of object the id was taken from. Callers test for
// null, as the object may be gone.
template <typename T>
T* Alive(ObjectId id) {
  return static_cast<T*>(Object::Resolve(id));
}

class Builder final : public PrefabContext {
 public:
  Builder(const Prefab& top, const BuildOptions& options) : top_(top), options_(options) {}

  std::vector<GameObject*> Run();
  GameObject* Owner() const override;

 protected:
  Target Find(std::string_view objectId, std::string_view componentId) const override;
  std::string Where() const override;

 private:
  // One prefab file in the instance; ids are unique per file and lookups walk outwards.
  struct Scope {
    const Prefab* prefab;
    // Keeps a nested prefab's JSON alive, as queued reads point into it; the top prefab is also
    // held by the caller during the build.
    std::shared_ptr<const Prefab> keep;
    int parent;
    std::map<std::string, ObjectId, std::less<>> objects;
  };
  // A field read put off until all objects exist. fields points into the prefab's shared JSON, so
  // overrides go into patched, a copy made on first need.
  struct PendingRead {
    ObjectId component;
    ObjectId owner;
    std::string type;
    const Json* fields;
    std::optional<Json> patched;
    int scope;
  };

  GameObject* BuildNode(const Json& node, Transform* parent, int scope, bool top);
  GameObject* BuildPlacement(const Json& node, Transform* parent, int scope, bool top);
  void AddComponents(const Json& node, GameObject& go, int scope);
  void RegisterId(const Json& node, int scope, const GameObject& go);
  void ApplyPlacement(const Json& node, GameObject& go, int scope);
  void ApplyPatch(const Json& patch, GameObject& go, int scope);
  void ApplyOverrides(const Json& overrides, const GameObject& go, int scope);
  void ApplyLayer(const Json& layer, GameObject& go, int scope);
  void ReadAll();
  std::vector<GameObject*> Release(const std::vector<ObjectId>& roots);
  const std::string& PathOf(int scope) const { return scopes_[static_cast<std::size_t>(scope)].prefab->Path(); }

  const Prefab& top_;
  const BuildOptions& options_;
  // Entries are kept after their file is built, because queued reads refer to them by index.
  std::vector<Scope> scopes_;
  std::vector<std::string> stack_;  // files being built, against a prefab placing itself
  std::vector<PendingRead> reads_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> readsByObject_;
  // Keyed by object as well as name, so two objects may each have a component "sr".
  std::map<std::pair<std::uint64_t, std::string>, ObjectId, std::less<>> componentIds_;
  // The read in progress; Owner, Find and Where depend on it.
  std::size_t current_ = kNoRead;
};

std::vector<GameObject*> Builder::Run() {
  scopes_.push_back({&top_, top_.weak_from_this().lock(), -1, {}});
  stack_.push_back(top_.Path());
  std::vector<ObjectId> roots;
  const Json& root = top_.Root();
  if (options_.childrenAsRoots) {
    if (root.contains("components") || root.contains("prefab"))
      Log::Warningf("Scene '{}': the root stands for the scene; only its children are built", top_.Path());
    if (auto it = root.find("children"); it != root.end())
      for (const Json& child : *it)
        if (GameObject* go = BuildNode(child, options_.parent, 0, true)) roots.push_back(go->Id());
  } else if (GameObject* go = BuildNode(root, options_.parent, 0, true)) {
    roots.push_back(go->Id());
  }
  ReadAll();
  return Release(roots);
}

GameObject* Builder::BuildNode(const Json& node, Transform* parent, int scope, bool top) {
  if (node.contains("prefab")) return BuildPlacement(node, parent, scope, top);
  GameObject* go = GameObject::Create(node.value("name", std::string("GameObject")), parent);
  // Must precede AddComponents, so that nothing wakes before its fields are read. Only a top
  // object is held, as the rest are built under it; Release lifts the hold.
  if (top) go->HoldActivation(true);
  RegisterId(node, scope, *go);
  AddComponents(node, *go, scope);
  ApplyPlacement(node, *go, scope);
  if (auto it = node.find("children"); it != node.end())
    for (const Json& child : *it) BuildNode(child, go->transform(), scope, false);
  return go;
}

GameObject* Builder::BuildPlacement(const Json& node, Transform* parent, int scope, bool top) {
  const auto& path = node["prefab"].get_ref<const std::string&>();
  // If A has B as a child and B has A, stack_ is A, B when A comes up again; that placement is
  // skipped and the rest of B is still built.
  if (std::find(stack_.begin(), stack_.end(), path) != stack_.end() || stack_.size() >= kMaxNesting) {
    Log::Errorf("Prefab '{}': placing '{}' would nest it inside itself; skipped", PathOf(scope), path);
    return nullptr;
  }
  auto prefab = Resources::LoadPrefab(path);
  if (!prefab) {
    Log::Warningf("Prefab '{}': nested prefab '{}' is missing; skipped", PathOf(scope), path);
    return nullptr;
  }
  int inner = static_cast<int>(scopes_.size());
  scopes_.push_back({prefab.get(), prefab, scope, {}});
  stack_.push_back(path);
  GameObject* go = BuildNode(prefab->Root(), parent, inner, top);
  // Popped before the null check, so the stack stays balanced on failure and a sibling can place
  // the same prefab.
  stack_.pop_back();
  if (!go) return nullptr;
  // The nested root may already have an id in its own file; this one goes into the placing file's
  // scope, so each file can use its own id for the object.
  RegisterId(node, scope, *go);
  // Done after the inner build, so values from the placing file win over the nested ones. With
  // several levels, the outermost patch comes last.
  ApplyPatch(node, *go, scope);
  auto it = node.find("childOverrides");
  if (it == node.end()) return go;
  for (const auto& [childPath, patch] : it->items()) {
    Transform* child = go->transform()->Find(childPath);
    if (!child) {
      Log::Warningf("Prefab '{}': childOverrides names '{}', which '{}' does not have", PathOf(scope), childPath, path);
      continue;
    }
    ApplyPatch(patch, *child->gameObject(), scope);
  }
  return go;
}

// Creates components but only queues their reads. One that is unknown or throws on creation is
// logged and skipped, and the others go on.
void Builder::AddComponents(const Json& node, GameObject& go, int scope) {
  auto list = node.find("components");
  if (list == node.end()) return;
  for (const Json& entry : *list) {
    const auto& type = entry["type"].get_ref<const std::string&>();
    std::unique_ptr<Component> made;
    try {
      made = ComponentRegistry::Create(type);
    } catch (const std::exception& e) {
      Log::Errorf("Prefab '{}': creating {} on '{}' failed: {}", PathOf(scope), type, go.Name(), e.what());
      continue;
    }
    if (!made) {
      Log::Warningf("Prefab '{}': unknown component type '{}' on '{}'", PathOf(scope), type, go.Name());
      continue;
    }
    Component* component = go.AddComponentOwned(std::move(made));
    if (!entry.value("enabled", true)) component->SetEnabled(false);
    if (auto id = entry.find("id"); id != entry.end())
      componentIds_.emplace(std::pair{Key(go.Id()), id->get<std::string>()}, component->Id());
    auto fields = entry.find("fields");
    reads_.push_back(
        {component->Id(), go.Id(), type, fields != entry.end() ? &*fields : &EmptyObject(), std::nullopt, scope});
    readsByObject_[Key(go.Id())].push_back(reads_.size() - 1);
  }
}

void Builder::RegisterId(const Json& node, int scope, const GameObject& go) {
  auto id = node.find("id");
  if (id == node.end()) return;
  auto& objects = scopes_[static_cast<std::size_t>(scope)].objects;
  if (!objects.emplace(id->get<std::string>(), go.Id()).second)
    Log::Warningf("Prefab '{}': id '{}' is used twice; the first keeps it", PathOf(scope), id->get<std::string>());
}

// Touches only members that are present, so it serves both new nodes and patches over finished
// ones.
void Builder::ApplyPlacement(const Json& node, GameObject& go, int scope) {
  if (auto it = node.find("active"); it != node.end()) go.SetActive(it->get<bool>());
  if (auto it = node.find("layer"); it != node.end()) ApplyLayer(*it, go, scope);
  if (auto it = node.find("tag"); it != node.end()) go.SetTag(it->get<std::string>());
  auto t = node.find("transform");
  if (t == node.end()) return;
  Transform& transform = *go.transform();
  auto vector = [&](const char* key, Vector3 current) {
    auto it = t->find(key);
    return it == t->end() ? current : ToVector3(*it, current).value_or(current);
  };
  if (t->contains("position")) transform.SetLocalPosition(vector("position", transform.LocalPosition()));
  if (t->contains("rotation")) transform.SetLocalEulerAngles(vector("rotation", transform.LocalEulerAngles()));
  if (t->contains("scale")) transform.SetLocalScale(vector("scale", transform.LocalScale()));
}

void Builder::ApplyLayer(const Json& layer, GameObject& go, int scope) {
  int index = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : layer.get<int>();
  // Accepts 0 to 31; otherwise the object keeps the layer it had.
  if (index < 0 || index > 31) {
    Log::Warningf("Prefab '{}': unknown layer {} on '{}'", PathOf(scope), layer.dump(), go.Name());
    return;
  }
  go.SetLayer(index);
}

void Builder::ApplyPatch(const Json& patch, GameObject& go, int scope) {
  if (auto it = patch.find("name"); it != patch.end()) go.SetName(it->get<std::string>());
  ApplyPlacement(patch, go, scope);
  if (auto it = patch.find("overrides"); it != patch.end()) ApplyOverrides(*it, go, scope);
}

// Patches every queued read of the object. Members are replaced whole, not merged: {"b": {"x": 5}}
// over {"a": 1, "b": {"x": 1, "y": 2}} keeps a, but b ends with x alone.
void Builder::ApplyOverrides(const Json& overrides, const GameObject& go, int scope) {
  auto reads = readsByObject_.find(Key(go.Id()));
  if (reads == readsByObject_.end()) {
    Log::Warningf("Prefab '{}': overrides for '{}', which declares no components", PathOf(scope), go.Name());
    return;
  }
  for (std::size_t index : reads->second) {
    PendingRead& read = reads_[index];
    // Copied once; a later, outer override finds the copy and builds on it.
    if (!read.patched) read.patched = *read.fields;
    for (const auto& [member, value] : overrides.items()) (*read.patched)[member] = value;
  }
}

void Builder::ReadAll() {
  for (current_ = 0; current_ < reads_.size(); ++current_) {
    const PendingRead& read = reads_[current_];
    auto* component = Alive<Component>(read.component);
    if (!component) continue;
    try {
      ComponentRegistry::Read(read.type, *component, read.patched ? *read.patched : *read.fields, *this);
    } catch (const std::exception& e) {
      Log::Errorf("{}: reading fields failed: {}", Where(), e.what());
    }
  }
  current_ = kNoRead;
}

// Runs in separate passes so that every root is placed and accepted before the first one wakes.
// Waking can run component code that destroys other roots, hence the fresh lookup in each pass.
std::vector<GameObject*> Builder::Release(const std::vector<ObjectId>& roots) {
  std::vector<ObjectId> kept;
  for (ObjectId id : roots) {
    auto* go = Alive<GameObject>(id);
    if (!go) continue;
    if (options_.position) go->transform()->SetPosition(*options_.position);
    if (options_.rotation) go->transform()->SetRotation(*options_.rotation);
    if (options_.accept && !options_.accept(*go)) {
      Object::DestroyImmediate(go);
      continue;
    }
    kept.push_back(id);
  }
  for (ObjectId id : kept) {
    auto* go = Alive<GameObject>(id);
    if (!go) continue;
    // Done while the hold is still on, so an asleep root is already inactive when it is lifted.
    if (options_.asleep) go->SetActive(false);
    go->HoldActivation(false);
  }
  std::vector<GameObject*> out;
  for (ObjectId id : kept)
    if (auto* go = Alive<GameObject>(id)) out.push_back(go);
  return out;
}

GameObject* Builder::Owner() const { return current_ == kNoRead ? nullptr : Alive<GameObject>(reads_[current_].owner); }

// Walks from the declaring file out to the top. The nearest file that has the object id decides:
// if that object is gone or lacks the component, outer files are not tried.
PrefabContext::Target Builder::Find(std::string_view objectId, std::string_view componentId) const {
  if (current_ == kNoRead) return {};
  for (int s = reads_[current_].scope; s >= 0; s = scopes_[static_cast<std::size_t>(s)].parent) {
    const auto& objects = scopes_[static_cast<std::size_t>(s)].objects;
    auto it = objects.find(objectId);
    if (it == objects.end()) continue;
    auto* go = Alive<GameObject>(it->second);
    if (!go || componentId.empty()) return {go, nullptr};
    auto c = componentIds_.find(std::pair{Key(go->Id()), std::string(componentId)});
    if (c == componentIds_.end()) return {};
    auto* component = Alive<Component>(c->second);
    return component ? Target{go, component} : Target{};
  }
  return {};
}

std::string Builder::Where() const {
  if (current_ == kNoRead) return fmt::format("Prefab '{}'", top_.Path());
  const PendingRead& read = reads_[current_];
  GameObject* owner = Owner();
  return fmt::format("Prefab '{}', {} on '{}'", PathOf(read.scope), read.type, owner ? owner->Name() : "?");
}

}  // namespace

std::vector<GameObject*> PrefabBuilder::Build(const Prefab& prefab, const BuildOptions& options) {
  if (!Engine::HasCurrent()) {
    Log::Errorf("Prefab '{}': no engine to build into", prefab.Path());
    return {};
  }
  // The Builder keeps references to both arguments, so it must not outlive this call.
  return Builder(prefab, options).Run();
}

}  // namespace engine
