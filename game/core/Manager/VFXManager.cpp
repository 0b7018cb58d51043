/*
 * Shows one-off effects by instantiating a prefab at the given position, and replays the cloud,
 * which is a particle system already in the scene. Deserialize fills in the templates and sprites,
 * and an effect whose template or target is missing is skipped.
 */
#include "game/core/Manager/VFXManager.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprites.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"

namespace {

// Null when no template was read; callers then have nothing to adjust.
engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& prefab, engine::Vector3 position) {
  if (!prefab) return nullptr;
  // At the position from the start: a burst is emitted where the effect stands when it wakes.
  return engine::Instantiate(*prefab, position, engine::Quaternion::Identity());
}

}  // namespace

void VFXManager::ShowDragonNodePop(engine::Vector3 position, int color) {
  if (engine::GameObject* pop = Spawn(_dragonNodePop, position)) {
    auto* particles = pop->GetComponentInChildren<engine::ParticleSystem>(true);
    // With five sprites, colours 0 to 4 are valid. Any other colour logs a warning, and the burst
    // still shows with the sprite of its prefab.
    if (color < 0 || color >= static_cast<int>(_colorDotShade.size())) {
      engine::Log::Warningf("VFXManager: no burst sprite for colour {}", color);
    } else if (particles) {
      particles->SetSprite(_colorDotShade[static_cast<std::size_t>(color)]);
    }
  }
  // Outside the block above, so the sound is requested even when no burst could be created.
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::EXPLODE, 1.f);
}

void VFXManager::ShowBoxImpact(engine::Vector3 position) { Spawn(_boxImpact, position); }

void VFXManager::ShowUserTouch(engine::Vector3 position) { Spawn(_userTouch, position); }

void VFXManager::ShowCloudDrop() {
  if (engine::ParticleSystem* cloud = _cloudDrop.Get()) cloud->Play();
}

void VFXManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_dragonNodePop));
  if (std::vector<std::string> names; context.Read(fields, "_colorDotShade", names)) {
    // Cleared only once names were read, so an absent field keeps the sprites already held.
    _colorDotShade.clear();
    for (const std::string& name : names) _colorDotShade.push_back(engine::Sprites::Get(name));
  }
  context.Read(fields, FIELD(_boxImpact));
  context.Read(fields, FIELD(_userTouch));
  context.Read(fields, FIELD(_cloudDrop));
}
