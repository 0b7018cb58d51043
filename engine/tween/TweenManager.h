#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Tween;

// Owns and advances every running tween and delayed call, in the engine's tween phase. Tweens
// added before the phase advance in the same frame; tweens added during it (from callbacks) wait
// for the next. Ended tweens are flagged and dropped after the pass, so callbacks may start, kill
// and complete tweens freely. Tweens on inactive objects keep running.
class TweenManager final : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  // The running engine's manager, created on first use; null when no engine runs.
  static TweenManager* Current();

  void AdvanceTweens() override;

  void Add(std::shared_ptr<Tween> tween);
  // Ends every root tween bound to `target` (a sequence is bound to its first tween's target
  // unless given one). Returns how many ended.
  int Kill(ObjectId target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(ObjectId target) const;
  int ActiveCount() const;

  // Seeds for shakes: their own stream, so visual noise never shifts the game's random sequence.
  std::uint32_t NextSeed();
  void WarnNonFinite();

 private:
  template <typename Match>
  int KillWhere(Match match, bool complete);
  void MergePending();

  std::vector<std::shared_ptr<Tween>> active_;
  std::vector<std::shared_ptr<Tween>> pending_;
  std::uint32_t seed_ = 0x9E3779B9u;
  bool warnedNonFinite_ = false;
};

}  // namespace engine
