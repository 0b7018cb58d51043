#pragma once
#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };
// The format as the mediation service names it in ad information: "INTER", "REWARDED", "BANNER", "MREC".
const char* AdFormatName(AdFormat format);

// Where a banner or medium-rectangle view sits.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string adFormat;     // AdFormatName(format)
  std::string networkName;  // the ad network that served it
  std::string placement;    // as given to the show request; may be empty
  double revenue = 0;       // USD
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

}  // namespace engine
