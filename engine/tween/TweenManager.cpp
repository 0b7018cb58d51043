/*
 * Holds the root tweens and steps them once per pass. New tweens go into pending_ and move to
 * active_ at the start of the next pass, so active_ does not grow while it is being walked. Ended
 * tweens stay listed until a pass removes them, which is why the searches and counts test for
 * them.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() {
  active_.reserve(256);
  pending_.reserve(64);
}

TweenManager::~TweenManager() {
  // Released outside the members, so a capture that asks for the manager while dying finds it whole.
  auto active = std::move(active_);
  auto pending = std::move(pending_);
}

TweenManager* TweenManager::Current() {
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().GetOrAddSystem<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (tween) pending_.push_back(std::move(tween));
}

void TweenManager::MergePending() {
  // A tween killed, or taken into a sequence, before its first pass is dropped here.
  for (auto& tween : pending_)
    if (!tween->Ended() && !tween->IsNested()) active_.push_back(std::move(tween));
  pending_.clear();
}

void TweenManager::AdvanceTweens() {
  MergePending();
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  // Callbacks only append to pending_, so the walk over active_ is stable.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *active_[i];
    if (tween.IsNested()) continue;
    tween.Step(tween.IgnoresTimeScale() ? unscaled : scaled);
  }
  // Nested tweens leave as well, since this pass does not step them.
  std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return t->Ended() || t->IsNested(); });
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
  int killed = 0;
  // By index with a held reference: completing runs callbacks, which may add tweens.
  for (auto* list : {&active_, &pending_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::shared_ptr<Tween> tween = (*list)[i];
      // An ended tween may still be listed; skipping it keeps the returned count to those ended by
      // this call.
      if (tween->Ended() || tween->IsNested() || !match(*tween)) continue;
      tween->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::Kill(ObjectId target, bool complete) {
  if (!target) return 0;
  return KillWhere([target](const Tween& t) { return t.HasTarget() && t.Target() == target; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
  // Tweens start out with an empty id, so an empty search would match each one never given an id.
  if (id.empty()) return 0;
  return KillWhere([id](const Tween& t) { return t.Id() == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
  KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(ObjectId target) const {
  if (!target) return false;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (t->HasTarget() && t->Target() == target && t->IsActive()) return true;
  return false;
}

// Paused tweens count, as IsActive does not look at the pause; nested ones do not.
int TweenManager::ActiveCount() const {
  int n = 0;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (t->IsActive() && !t->IsNested()) ++n;
  return n;
}

// Xorshift never reaches zero from a non-zero state, and zero would repeat for ever, so seed_ must
// not start at 0.
std::uint32_t TweenManager::NextSeed() {
  // xorshift32
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return seed_;
}

void TweenManager::WarnNonFinite() {
  if (warnedNonFinite_) return;
  warnedNonFinite_ = true;
  Log::Warning("Tween got a value that is not a number and ended at once");
}

}  // namespace engine
