#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
class Prefab;
}  // namespace engine

// Plays the level's particle effects. The instances it creates remove themselves when done.
class VFXManager : public Singleton<VFXManager> {
 public:
  // Node burst in the node's colour, with the EXPLODE sound.
  void ShowDragonNodePop(engine::Vector3 position, int color);
  void ShowBoxImpact(engine::Vector3 position);
  void ShowUserTouch(engine::Vector3 position);
  // The sort booster's cloud, played where it stands.
  void ShowCloudDrop();

  // Fields: "_dragonNodePop", "_boxImpact", "_userTouch" ("prefab:" templates with a
  // ParticleSystem), "_colorDotShade" (sprite names by colour id), "_cloudDrop" (@ParticleSystem).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::shared_ptr<const engine::Prefab> _dragonNodePop;
  std::vector<engine::Sprite> _colorDotShade;  // burst sprite by colour id
  std::shared_ptr<const engine::Prefab> _boxImpact;
  std::shared_ptr<const engine::Prefab> _userTouch;
  engine::Ref<engine::ParticleSystem> _cloudDrop;
};
