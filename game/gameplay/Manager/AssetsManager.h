#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/DataAssets/CannonSkinSO.h"
#include "game/core/DataAssets/CannonSprites.h"
#include "game/core/DataAssets/DragonSkinSO.h"
#include "game/core/DataAssets/RewardAssetsSO.h"
#include "game/core/DataAssets/SpriteSO.h"
#include "game/core/Singleton.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/Projectile.h"

namespace engine {
class PrefabContext;
}  // namespace engine

// The level's shared visuals (colours, skins, item icons, reward sprites), the pools of dragon
// nodes and projectiles, and keyed instantiation of the level templates.
class AssetsManager : public Singleton<AssetsManager> {
 public:
  using InstantiateCallback = std::function<void(engine::GameObject*)>;

  AssetsManager();

  // Instantiates the level template registered under `key` at the scene root on a later frame;
  // the callback gets the instance, or null after the warning "InstantiateAsynch with key failed".
  static void InstantiateAsynch(const std::string& key, InstantiateCallback callback);
  // The same for a template given directly; warning "InstantiateAsynch with reference failed".
  static void InstantiateAsynch(std::shared_ptr<const engine::Prefab> reference, InstantiateCallback callback);
  // Stops the tweens on the instance's transform without completing them, then releases it
  // through the loader, which destroys it at the end of the frame.
  static void ReleaseAddressable(engine::GameObject* instance);

  // Null for a colour without an authored asset.
  std::shared_ptr<const BoxColorSO> GetBoxColor(int color) const;
  // The colour's look in the first cannon skin; empty when there is none.
  CannonSprites GetCannonSkin(int color) const;
  std::shared_ptr<const DragonSkinSO> GetDragonSkin() const;
  // The item icon template of that id; null outside the list.
  std::shared_ptr<const engine::Prefab> BuffSprite(int idBuff) const;
  int LengthBuff() const;
  const std::shared_ptr<const RewardAssetsSO>& RewardAssets() const { return _rewardAssetsSO; }

  // An idle object from the pool, unchanged (inactive, under its container), else a new instance
  // of the template at the scene root. The caller places, parents and activates it.
  DragonNode* GetDragonNode() { return _dragonNodePool.Take(); }
  ::Projectile* GetProjectile() { return _projectilePool.Take(); }
  // Back to the pool: under its container, local placement kept, inactive. A projectile returned
  // once the manager is gone is destroyed instead.
  void DiscardDragonNode(DragonNode* node) { _dragonNodePool.Return(node); }
  // Builds one idle node when fewer than `idle` wait; false once enough wait (or none can be built).
  bool PrimeDragonNode(std::size_t idle) { return _dragonNodePool.PrimeOne(idle); }
  void DiscardProjectile(::Projectile* projectile) { _projectilePool.Return(projectile); }
  // A coin burst at the transform's position.
  void SpawnVFXCoin(engine::Transform* transform) const;

  // Fields: "_boxColor", "_cannonSkin", "_dragonSkin" ("data:" lists), "_coinEffect",
  // "_prefDragonNode", "_prefProjectile" ("prefab:" templates), "_dragonNodeContainer",
  // "_projectileContainer" ("@id" transforms), "_spriteBuff", "_rewardAssetsSO" ("data:" records).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

  // First-in-first-out store of idle components of one template. Pooled objects are inactive and
  // parented under the container. Entries are weak: an object destroyed while pooled is skipped.
  // The queue is a list read from `head_`, so taking and returning in play allocates nothing once
  // it has grown.
  template <typename T>
  class ObjectPool {
   public:
    enum class Guard { NONE, DESTROY_WHEN_MANAGER_GONE };

    explicit ObjectPool(Guard guard = Guard::NONE) : _guard(guard) {}

    void SetTemplate(std::shared_ptr<const engine::Prefab> prefab) { _template = std::move(prefab); }
    void SetContainer(engine::Transform* container) { _container = container; }
    engine::Transform* Container() const { return _container.Get(); }
    std::size_t IdleCount() const { return _idle.size() - head_; }

    // Null when the pool is empty and there is no template to build from.
    T* Take() {
      while (head_ < _idle.size()) {
        T* object = _idle[head_++].Get();
        if (head_ == _idle.size()) {
          _idle.clear();
          head_ = 0;
        }
        if (object && !object->IsDestroying()) return object;
      }
      if (!_template) {
        engine::Log::Warning("AssetsManager: no template to fill an empty pool");
        return nullptr;
      }
      return engine::Instantiate<T>(*_template);
    }

    // Builds one idle object from the template when fewer than `idle` wait. False once enough
    // wait, or when none can be built or kept.
    bool PrimeOne(std::size_t idle) {
      if (IdleCount() >= idle || !_template || !_container) return false;
      T* object = engine::Instantiate<T>(*_template);
      if (!object) return false;
      Return(object);
      return true;
    }

    // Destroys instead of pooling when the manager is gone (guarded pools) or the container is: an
    // object can only wait where the pool keeps it. Returning an object twice pools it once.
    void Return(T* object) {
      if (!object) return;
      engine::GameObject* owner = object->gameObject();
      engine::Transform* container = _container.Get();
      const bool managerGone = _guard == Guard::DESTROY_WHEN_MANAGER_GONE && !Singleton<AssetsManager>::IsValid();
      if (managerGone || !container) {
        engine::Object::Destroy(owner);
        return;
      }
      owner->transform()->SetParent(container, false);
      owner->SetActive(false);
      const auto waiting = _idle.begin() + static_cast<std::ptrdiff_t>(head_);
      if (std::find(waiting, _idle.end(), engine::Ref<T>(object)) != _idle.end()) return;
      if (head_ > 0 && _idle.size() == _idle.capacity()) {
        _idle.erase(_idle.begin(), waiting);  // reuse the taken slots rather than grow
        head_ = 0;
      }
      _idle.emplace_back(object);
    }

   private:
    Guard _guard;
    std::shared_ptr<const engine::Prefab> _template;
    engine::Ref<engine::Transform> _container;
    std::vector<engine::Ref<T>> _idle;  // waiting from head_ on
    std::size_t head_ = 0;
  };

 private:
  std::shared_ptr<const std::vector<BoxColorSO>> _boxColor;
  std::shared_ptr<const std::vector<CannonSkinSO>> _cannonSkin;
  std::shared_ptr<const std::vector<DragonSkinSO>> _dragonSkin;
  std::shared_ptr<const engine::Prefab> _coinEffect;
  std::shared_ptr<const SpriteSO> _spriteBuff;
  std::shared_ptr<const RewardAssetsSO> _rewardAssetsSO;
  ObjectPool<DragonNode> _dragonNodePool;
  ObjectPool<::Projectile> _projectilePool;
};
