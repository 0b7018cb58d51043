#pragma once
#include "engine/services/ISecondAnalytics.h"

namespace engine {

// Nothing to report to on the desktop: starting it writes one log line.
class LocalSecondAnalytics : public ISecondAnalytics {
 public:
  void Initialize() override;
};

}  // namespace engine
