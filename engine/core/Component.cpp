/*
 * Turns a component's flags into hook calls and ties its routines to the current engine. RunAwake,
 * RunEnable and RunDisable check whether their hook is due, record it and call it under Guarded.
 * Routines are filed in the engine's scheduler under the component's Id, which lets them be
 * stopped together.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

#include <exception>

namespace engine {
namespace {
template <typename Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
  // An exception derived from std::exception ends just this hook; anything else thrown still
  // reaches the caller.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("{} of {} failed: {}", hook, c->Name(), e.what());
  }
}
}  // namespace

Component::~Component() {
  if (!Engine::HasCurrent()) return;
  // The engine's lists hold plain pointers, which would dangle if the component stayed listed.
  Engine::Current().UnregisterBehaviour(this);
  Engine::Current().Routines().StopAll(Id());
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::Attach(GameObject* owner) {
  gameObject_ = owner;
  if (name_.empty()) name_ = owner->Name();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (awoken_) return;
  // Set before the hook, so one that throws or re-enters is not run twice.
  awoken_ = true;
  Guarded(this, "Awake", [&] { Awake(); });
}

void Component::RunEnable() {
  // Must precede the early return: the engine's passes skip entries put to sleep until they are
  // woken.
  if (Engine::HasCurrent()) Engine::Current().Wake(this);
  if (enabledCalled_) return;
  enabledCalled_ = true;
  Guarded(this, "OnEnable", [&] { OnEnable(); });
}

void Component::RunDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  Guarded(this, "OnDisable", [&] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !Engine::HasCurrent()) {
    // Like the design's engine: an inactive object cannot run routines.
    Log::Warningf("Routine couldn't be started because the game object '{}' is inactive", Name());
    // Release gave up the routine's ownership, so a refused one has to be destroyed here.
    h.destroy();
    return {};
  }
  return Engine::Current().Routines().Start(Id(), h);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Engine::HasCurrent()) Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Engine::HasCurrent()) Engine::Current().Routines().StopAll(Id());
}

}  // namespace engine
