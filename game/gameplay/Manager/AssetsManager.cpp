/*
 * Hands out shared level data by index, creates and releases level instances, and sets up the two
 * object pools. Deserialize has to run first, because until then the lookups yield null, an empty
 * value or zero and the pools have no template to build from. Instances created here come back
 * through a callback rather than a return value, and those built from a reference are registered
 * with the content system so that both kinds leave through the same release call.
 */
#include "game/gameplay/Manager/AssetsManager.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace {

// One asset of a list, sharing the list's lifetime.
template <typename T>
std::shared_ptr<const T> First(const std::shared_ptr<const std::vector<T>>& list) {
  if (!list || list->empty()) return nullptr;
  // The pointer addresses the first element but owns a share of the whole list, so the element
  // stays valid for as long as a caller holds it, even if the manager goes first.
  return {list, &list->front()};
}

// The callback also runs after a failure, with null, so a caller waiting for the instance still
// gets its answer.
void CompleteFromReference(const std::shared_ptr<const engine::Prefab>& reference,
                           const AssetsManager::InstantiateCallback& callback) {
  engine::GameObject* instance = reference ? engine::Instantiate(*reference) : nullptr;
  if (instance) {
    // Tracked like a keyed instance so that ReleaseAddressable can release it.
    engine::Engine::Current().GetOrAddSystem<engine::ContentSystem>().TrackLoaded(*instance);
  } else {
    engine::Log::Warning("InstantiateAsynch with reference failed");
  }
  if (callback) callback(instance);
}

}  // namespace

// Only the projectile pool is guarded; the node pool keeps the default and decides by its
// container alone.
AssetsManager::AssetsManager() : _projectilePool(ObjectPool<::Projectile>::Guard::DESTROY_WHEN_MANAGER_GONE) {}

void AssetsManager::InstantiateAsynch(const std::string& key, InstantiateCallback callback) {
  engine::ContentLoader::InstantiateAsync(key, [callback = std::move(callback)](engine::GameObject* instance) {
    if (!instance) engine::Log::Warning("InstantiateAsynch with key failed");
    if (callback) callback(instance);
  });
}

void AssetsManager::InstantiateAsynch(std::shared_ptr<const engine::Prefab> reference, InstantiateCallback callback) {
  if (!engine::Engine::HasCurrent()) {
    engine::Log::Warning("InstantiateAsynch with reference failed");
    return;
  }
  // The token is tested again when the posted task runs, as the engine or its content system may
  // have ended in between; the request is then dropped without a callback.
  std::weak_ptr<void> alive = engine::Engine::Current().GetOrAddSystem<engine::ContentSystem>().Lifetime();
  engine::MainThreadQueue::Post([alive, reference = std::move(reference), callback = std::move(callback)] {
    if (alive.expired() || !engine::Engine::HasCurrent()) return;
    CompleteFromReference(reference, callback);
  });
}

void AssetsManager::ReleaseAddressable(engine::GameObject* instance) {
  if (!instance) return;
  engine::Tweens::Kill(engine::Ref<engine::Object>(instance->transform()), false);
  engine::ContentLoader::Release(instance);
}

std::shared_ptr<const BoxColorSO> AssetsManager::GetBoxColor(int color) const {
  // With five entries, colours 0 to 4 pass, while 5 and -1 give null.
  if (!_boxColor || color < 0 || static_cast<std::size_t>(color) >= _boxColor->size()) return nullptr;
  return {_boxColor, &(*_boxColor)[static_cast<std::size_t>(color)]};
}

CannonSprites AssetsManager::GetCannonSkin(int color) const {
  auto skin = First(_cannonSkin);
  if (!skin || color < 0 || static_cast<std::size_t>(color) >= skin->Cannons().size()) return {};
  return skin->Cannons()[static_cast<std::size_t>(color)];
}

std::shared_ptr<const DragonSkinSO> AssetsManager::GetDragonSkin() const { return First(_dragonSkin); }

std::shared_ptr<const engine::Prefab> AssetsManager::BuffSprite(int idBuff) const {
  return _spriteBuff ? _spriteBuff->GetBuff(idBuff) : nullptr;
}

int AssetsManager::LengthBuff() const { return _spriteBuff ? _spriteBuff->BuffCount() : 0; }

void AssetsManager::SpawnVFXCoin(engine::Transform* transform) const {
  if (!_coinEffect || !transform) return;
  engine::Instantiate(*_coinEffect, transform->Position(), engine::Quaternion::Identity());
}

void AssetsManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_boxColor));
  context.Read(fields, FIELD(_cannonSkin));
  context.Read(fields, FIELD(_dragonSkin));
  context.Read(fields, FIELD(_coinEffect));
  context.Read(fields, FIELD(_spriteBuff));
  context.Read(fields, FIELD(_rewardAssetsSO));

  // Each setter runs only when its Read returns true, so a value left in the shared local by the
  // previous read is not passed to the wrong pool.
  std::shared_ptr<const engine::Prefab> prefab;
  if (context.Read(fields, "_prefDragonNode", prefab)) _dragonNodePool.SetTemplate(prefab);
  if (context.Read(fields, "_prefProjectile", prefab)) _projectilePool.SetTemplate(prefab);
  // The container matters as much as the template: without one a pool destroys whatever is
  // returned to it and primes nothing.
  engine::Ref<engine::Transform> container;
  if (context.Read(fields, "_dragonNodeContainer", container)) _dragonNodePool.SetContainer(container.Get());
  if (context.Read(fields, "_projectileContainer", container)) _projectilePool.SetContainer(container.Get());
}
