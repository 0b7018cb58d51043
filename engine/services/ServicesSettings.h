#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The ad-unit ids the ads hub asks the ad services for: tiers in order, tier 0 first. Ours, not a
// network's; an empty list or id leaves that format unloaded.
struct AdUnitSettings {
  std::vector<std::string> interstitial{"dragoncrawl-inter-tier0", "dragoncrawl-inter-tier1"};
  std::vector<std::string> rewarded{"dragoncrawl-rewarded-tier0", "dragoncrawl-rewarded-tier1"};
  std::string banner = "dragoncrawl-banner";
  std::string mrec = "dragoncrawl-mrec";
  std::string appOpen = "dragoncrawl-app-open";
};

// The stand-ins' own settings, from `<data-dir>/services.json`. Every member is optional; a
// missing file, an unreadable one or a member of the wrong type gives the default (with a warning
// for the last two). This file belongs to the platform layer: the game never reads it; the SDK's
// ads hub reads only the ad-unit ids.
struct ServicesSettings {
  std::filesystem::path dataDir;  // empty: nothing is read or written
  // Dependency check answer of the analytics stand-in ("Available" or another status name).
  std::string analyticsDependencyStatus = "Available";
  // Remote configuration document served over HTTP(S); empty reads `<data-dir>/remote_config.json`.
  std::string remoteConfigUrl;
  // The document the stand-in serves when the data folder holds no remote_config.json (the game's
  // own authored one); not read from services.json.
  std::filesystem::path servedRemoteConfig;
  double adFillRate = 0.9;
  double adWatchSeconds = 2.0;
  double adRevenue = 0.0005;             // revenue reported per shown full-screen ad, in USD
  std::uint32_t adSeed = 1;              // fill and load-time draws; separate from the game's random stream
  std::string consentAnswer = "accept";  // headless answer of the consent screen: accept or decline
  std::string countryUrl = "https://ipinfo.io/json";
  std::string timeUrl = "https://www.google.com/";
  AdUnitSettings adUnits;  // "ad_units": {"interstitial": [..], "rewarded": [..], "banner", "mrec", "app_open"}

  static ServicesSettings Load(const std::filesystem::path& dataDir);
  std::filesystem::path DataFile(const std::string& name) const;
};

}  // namespace engine
