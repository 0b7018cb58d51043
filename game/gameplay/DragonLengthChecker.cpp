/*
 * Watches one point, the start of the dragon's path, and lets the dragon bring in more nodes when
 * that point is free. Awake moves this object there, Start waits once, and CheckLength probes and
 * starts the repeating routine only if a further probe is wanted.
 */
#include "game/gameplay/DragonLengthChecker.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Configs/Layers.h"
#include "game/gameplay/Dragon.h"

namespace {

constexpr float kFirstCheckDelay = 2.f;

}  // namespace

void DragonLengthChecker::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_dragon));
}

void DragonLengthChecker::Awake() {
  _nodeMask = engine::Layers::GetMask({Configs::LAYER_DRAGON_NODE});
  Dragon* dragon = _dragon.Get();
  // Without a dragon the object stays where it was placed, and the first probe returns false, so
  // no repeating routine starts.
  if (!dragon) {
    engine::Log::Warning("DragonLengthChecker: no dragon; nothing will be generated");
    return;
  }
  transform()->SetPosition(dragon->Path()->EvaluatePosition(0.f));
}

void DragonLengthChecker::Start() { StartRoutine(DelayCheckLength()); }

void DragonLengthChecker::OnDisable() { StopAllRoutines(); }

engine::Routine DragonLengthChecker::DelayCheckLength() {
  co_await engine::WaitForSeconds(kFirstCheckDelay);
  CheckLength();
}

// One routine for the whole run of probes: a routine per probe would allocate every few frames.
engine::Routine DragonLengthChecker::CheckLengthInterval() {
  do {
    co_await engine::WaitForSeconds(INTERVAL_CHECK_TIME);
  } while (Probe());
}

void DragonLengthChecker::CheckLength() {
  if (Probe()) StartRoutine(CheckLengthInterval());
}

bool DragonLengthChecker::Probe() {
  const engine::Vector3 position = transform()->Position();
  const bool covered = engine::Physics2D::OverlapCircle({position.x, position.y}, CHECK_RADIUS, _nodeMask) != nullptr;
  Dragon* dragon = _dragon.Get();
  if (!dragon) return false;
  // The order matters: while a node covers the start, CheckDragonLength is not called and probing
  // simply goes on. Its false, given on a clear start, ends the run.
  return covered || dragon->CheckDragonLength();
}
