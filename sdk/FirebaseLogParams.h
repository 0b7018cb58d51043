#pragma once
#include <string>
#include <vector>

#include "engine/services/AnalyticsTypes.h"

namespace VelmoraSDK {

// An analytics event waiting for the service: its name and its typed parameters in order.
struct FirebaseLogParams {
  std::string EventName;
  std::vector<engine::AnalyticsParameter> Params;
};

}  // namespace VelmoraSDK
