#pragma once
#include "engine/content/ComponentRegistry.h"

// One section of node generation. The defaults are also the fallback section of a level without a
// section table.
struct SectionData {
  // Upper bound of every remote value; beyond it the default section's value is used.
  static constexpr int kMaxValue = 10000;

  int sectionLength = 30;
  int maxSearchIndex = 3;
  int minSpacing = 3;  // 0 switches the shuffle off
  int maxSpacing = 5;  // 0 switches the shuffle off
  int step = 0;        // 0: each pass strides by its own swap distance
  int remainder = 0;   // boxes of this section that hold one unit back for the next one

  void LogData() const;
};

// JSON members are named as the fields; absent members keep their defaults.
void from_json(const engine::Json& json, SectionData& data);
void to_json(engine::Json& json, const SectionData& data);
