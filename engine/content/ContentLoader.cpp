/*
 * Turns level keys into live instances and takes them back. A request starts parsing early and is
 * finished by a closure on the main-thread queue, which builds the prefab and records the instance
 * with ContentSystem. Release accepts only instances in that record. Key lookups share one cached
 * directory listing, refreshed when the asset generation changes.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {
namespace {

struct Catalogue {
  std::uint64_t generation = 0;
  std::vector<std::string> keys;  // sorted
};

// The generation is stored before the folder is read, so a missing levels folder, which the
// error_code overload turns into an empty listing, is not retried until the generation changes.
Catalogue& Scan() {
  static Catalogue catalogue;
  if (catalogue.generation == Resources::Generation()) return catalogue;
  catalogue.generation = Resources::Generation();
  catalogue.keys.clear();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "levels", error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".json")
      catalogue.keys.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, and HasKey's binary search needs sorted keys.
  std::sort(catalogue.keys.begin(), catalogue.keys.end());
  return catalogue;
}

GameObject* Complete(const std::string& key, const Ref<Transform>& parent, bool wantsParent) {
  if (!ContentLoader::HasKey(key)) {
    Log::Warningf("ContentLoader: no template for key '{}'", key);
    return nullptr;
  }
  // An empty Ref alone could mean that no parent was asked for, so the flag tells that case from a
  // parent destroyed while waiting.
  if (wantsParent && !parent) {
    Log::Warningf("ContentLoader: the parent for '{}' is gone", key);
    return nullptr;
  }
  auto prefab = Resources::LoadPrefab("levels/" + key);
  GameObject* instance = prefab ? Instantiate(*prefab, parent.Get()) : nullptr;
  if (!instance) {
    Log::Warningf("ContentLoader: template '{}' did not build", key);
    return nullptr;
  }
  Engine::Current().GetOrAddSystem<ContentSystem>().TrackLoaded(*instance);
  return instance;
}

}  // namespace

void ContentLoader::InstantiateAsync(std::string key, Callback done, Transform* parent) {
  if (!Engine::HasCurrent()) {
    Log::Errorf("ContentLoader: no engine; '{}' not loaded", key);
    return;
  }
  std::weak_ptr<void> alive = Engine::Current().GetOrAddSystem<ContentSystem>().Lifetime();
  // Parsed on another thread meanwhile; the frame that builds it only takes the result.
  if (HasKey(key)) Resources::PreparsePrefab("levels/" + key);
  Ref<Transform> parentRef(parent);
  bool wantsParent = parent != nullptr;
  MainThreadQueue::Post([alive, key = std::move(key), done = std::move(done), parentRef, wantsParent] {
    // An expired token means the ContentSystem of the requesting engine is gone, even if another
    // engine is now current.
    if (alive.expired() || !Engine::HasCurrent()) return;
    GameObject* instance = Complete(key, parentRef, wantsParent);
    if (done) done(instance);
  });
}

bool ContentLoader::Release(GameObject* instance) {
  auto* system = Engine::HasCurrent() ? Engine::Current().FindSystem<ContentSystem>() : nullptr;
  // ForgetLoaded erases the record as it tests it, so a second call for the same instance lands
  // here.
  if (!instance || !system || !system->ForgetLoaded(*instance)) {
    Log::Warningf("ContentLoader: Release of '{}', which the loader did not create",
                  instance ? instance->Name() : "null");
    return false;
  }
  Object::Destroy(instance);
  return true;
}

bool ContentLoader::HasKey(std::string_view key) {
  const auto& keys = Scan().keys;
  return std::binary_search(keys.begin(), keys.end(), key);
}

const std::vector<std::string>& ContentLoader::Keys() { return Scan().keys; }

}  // namespace engine
