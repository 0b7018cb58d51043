#pragma once
#include "engine/anim/SkeletonData.h"

#include <memory>

#include <nlohmann/json.hpp>

namespace anim_test {

// Durations chosen to be exact in binary so frame sums land on cycle ends.
inline std::shared_ptr<const engine::SkeletonData> PrincessData() {
  return engine::SkeletonData::FromJson(engine::Json::parse(R"({
    "skins": { "default": "princess/idle", "ice": "princess/ice" },
    "animations": {
      "Idle": { "duration": 1.0, "motion": "bob", "amplitude": 0.1 },
      "Victory": { "duration": 2.5, "motion": "pulse", "amplitude": 0.25, "sprite": "princess/happy" },
      "Fall": { "duration": 0.5, "motion": "sway", "amplitude": 30 },
      "Run": { "duration": 0.25, "motion": "spin" },
      "Die": { "duration": 1.0, "motion": "fade" }
    }
  })"),
                                        "princess");
}

}  // namespace anim_test
