/*
 * Maps princess states to skeleton animation names and plays them on track 0. Both play methods
 * get the skeleton through SkeletonAnim, which looks it up on first use, and do nothing when there
 * is none.
 */
#include "game/ui/UIElement/PrincessAnim.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Configs/PrincessPass.h"

void PrincessAnim::ChangeAnim(Configs::PRINCESS_ANIM_STATE state, bool isLoop) {
  engine::SkeletonComponent* skeleton = SkeletonAnim();
  if (!skeleton) return;
  skeleton->GetAnimationState().SetAnimation(0, AnimationName(state), isLoop);
}

void PrincessAnim::ShowVictoryAnimHome() {
  engine::SkeletonComponent* skeleton = SkeletonAnim();
  if (!skeleton) return;
  engine::AnimationState& state = skeleton->GetAnimationState();
  state.SetAnimation(0, "Victory", true);
  // Victory loops and so has no end of its own; the 1.9 s delay is what lets the looping Idle take
  // over.
  state.AddAnimation(0, "Idle", true, VICTORY_TIME);
}

std::string_view PrincessAnim::AnimationName(Configs::PRINCESS_ANIM_STATE state) {
  using State = Configs::PRINCESS_ANIM_STATE;
  // The names must match the skeleton's animations exactly, including case and underscores. They
  // are literals, so the returned views stay valid.
  switch (state) {
    case State::IDLE: return "Idle";
    case State::RUN: return "Run";
    case State::FALL: return "Fall";
    case State::DIE: return "Die";
    case State::LAUGH: return "Laugh";
    case State::SCARY_IDLE: return "Scary_Idle";
    case State::VICTORY: return "Victory";
    case State::RUN_SMILE: return "Run_Smile";
  }
  return "Idle";
}

void PrincessAnim::Start() { SkeletonAnim(); }

// The home screen may ask for an animation before this component's own first frame.
engine::SkeletonComponent* PrincessAnim::SkeletonAnim() {
  // A failed search is remembered too: the warning appears once, and a skeleton added later is not
  // picked up.
  if (_searched) return _skeletonAnim.Get();
  _searched = true;
  _skeletonAnim = gameObject()->GetComponent<engine::SkeletonComponent>();
  if (!_skeletonAnim) engine::Log::Warning("PrincessAnim: no skeleton on " + gameObject()->Name());
  return _skeletonAnim.Get();
}
