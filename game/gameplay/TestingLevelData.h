#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"

// Document of "enable_testing_level": the levels that have a test template.
struct TestingLevelData {
  std::vector<int> data;
};

void from_json(const engine::Json& json, TestingLevelData& levels);
