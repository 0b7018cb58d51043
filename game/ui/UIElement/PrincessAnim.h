#pragma once
#include <string_view>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Fwd.h"

namespace engine {
class SkeletonComponent;
}

// The home screen's princess: her animations by state, on the skeleton of her own object (a UI
// skeleton, or a world one while UI skeletons cannot draw inside a canvas).
class PrincessAnim : public engine::Component {
 public:
  // How long the victory dance lasts before the idle takes over again.
  static constexpr float VICTORY_TIME = 1.9f;

  // Plays the state's animation on track 0 now; an unknown state plays "Idle".
  void ChangeAnim(Configs::PRINCESS_ANIM_STATE state, bool isLoop);
  void ShowVictoryAnimHome();

  static std::string_view AnimationName(Configs::PRINCESS_ANIM_STATE state);

  void Start() override;

 private:
  engine::SkeletonComponent* SkeletonAnim();

  engine::Ref<engine::SkeletonComponent> _skeletonAnim;
  bool _searched = false;
};
