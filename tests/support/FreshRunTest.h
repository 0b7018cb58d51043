#pragma once
#include <gtest/gtest.h>

#include "engine/core/StaticResets.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/EngineStatics.h"

namespace testsupport {

// Tests share one process. Every single-instance component is forgotten and every static added to
// engine::StaticResets is as at launch (a test program of the game adds its event bus), then the
// engine's state goes: no services installed and no preferences store.
inline void ResetRunState() {
  engine::StaticResets::RunAll();
  ResetEngineState();
}

// Base of the fixtures that touch process-wide state: each test starts from a fresh run's state
// with an empty in-memory profile, and leaves none of it to the next.
class FreshRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
  }
  void TearDown() override { ResetRunState(); }
};

}  // namespace testsupport
