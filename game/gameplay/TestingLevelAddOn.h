#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/gameplay/TestingLevelConfig.h"

// Document of "enable_testing_level_addon": the suffixes of the test templates.
struct TestingLevelAddOn {
  std::vector<TestingLevelConfig> data;
};

void from_json(const engine::Json& json, TestingLevelAddOn& addOn);
