#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/core/LevelConfig.h"

// Document of both section tables ("global_level_config", "custom_level_config").
struct GlobalLevelConfig {
  std::vector<LevelConfig> data;

  // Replaces `data` with the `data` of the parsed text.
  void ImportData(const std::string& json);
};

void from_json(const engine::Json& json, GlobalLevelConfig& config);
void to_json(engine::Json& json, const GlobalLevelConfig& config);
