#include "engine/core/StaticResets.h"
#include "game/core/Manager/EventManager.h"

// Linked into every program that runs the game in tests: the event bus's handlers belong to
// objects of one test, so a fresh run has none.
namespace {
[[maybe_unused]] const bool kEventBusAdded = engine::StaticResets::Add(&EventManager::ClearAllHandlers);
}  // namespace
