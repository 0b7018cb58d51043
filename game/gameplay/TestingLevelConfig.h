#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"

// Template-key suffix of one A/B test level.
struct TestingLevelConfig {
  int levelId = 0;
  std::string suffix;
};

void from_json(const engine::Json& json, TestingLevelConfig& config);
void to_json(engine::Json& json, const TestingLevelConfig& config);
