/*
 * Sends the running engine focus and pause broadcasts, with Return undoing Leave in reverse order.
 */
#include "engine/services/FocusRelay.h"

#include "engine/core/Engine.h"

namespace engine {

void FocusRelay::Leave() {
  if (!Engine::HasCurrent()) return;
  Engine::Current().BroadcastApplicationFocus(false);
  // Looked up again in case the engine went away during the first broadcast.
  if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationPause(true);
}

void FocusRelay::Return() {
  if (!Engine::HasCurrent()) return;
  Engine::Current().BroadcastApplicationPause(false);
  if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationFocus(true);
}

}  // namespace engine
