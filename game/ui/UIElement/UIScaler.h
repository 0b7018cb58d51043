#pragma once
#include "engine/core/Component.h"

// Matches its canvas to the screen's height on wide screens (height / width up to 1.7) and to its
// width on taller ones, so a tall phone keeps the HUD's full width.
class UIScaler : public engine::Component {
 public:
  static constexpr float TALL_ASPECT = 1.7f;

  void Awake() override;
};
