#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/core/SectionData.h"

// Sections of one table entry; `level` is a level number (custom table) or a difficulty threshold
// (global table). Generation k uses sections[min(k, size - 1)].
struct LevelConfig {
  int level = 0;
  std::vector<SectionData> sections;
};

void from_json(const engine::Json& json, LevelConfig& config);
void to_json(engine::Json& json, const LevelConfig& config);
