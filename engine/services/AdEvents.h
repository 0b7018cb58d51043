#pragma once
#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace engine {

// The events of one ad format, raised on the main thread. Every event carries the ad-unit id
// first. Full-screen formats end each show with Hidden or DisplayFailed; RewardReceived is
// rewarded-only; Expanded and Collapsed are for banner and medium-rectangle views.
struct AdEvents {
  Event<const std::string&, const AdInfo&> Loaded;
  Event<const std::string&, const AdError&> LoadFailed;
  Event<const std::string&, const AdInfo&> Displayed;
  Event<const std::string&, const AdError&, const AdInfo&> DisplayFailed;
  Event<const std::string&, const AdInfo&> Clicked;
  Event<const std::string&, const AdInfo&> Hidden;
  Event<const std::string&, const AdReward&, const AdInfo&> RewardReceived;
  Event<const std::string&, const AdInfo&> RevenuePaid;
  Event<const std::string&, const AdInfo&> Expanded;
  Event<const std::string&, const AdInfo&> Collapsed;
};

}  // namespace engine
