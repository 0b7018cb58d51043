#pragma once
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"

// For every test program, the engine-only ones included. Tests share one process, so each starts
// from a fresh run's process-wide state; FreshRunTest.h adds the registered statics on top.
namespace testsupport {

// No services installed and no preferences store.
inline void ResetEngineState() {
  engine::Services::Reset();
  engine::PreferencesStore::ResetCurrent();
}

}  // namespace testsupport
