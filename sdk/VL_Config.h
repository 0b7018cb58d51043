#pragma once

namespace VelmoraSDK {

// The SDK's constants. Callers may use the same texts as literals.
struct VL_Config {
  static constexpr const char* VERSION_NAME = "1.1.10";
  static constexpr int VERSION_CODE = 10;
  static constexpr const char* EXTERNAL_DEPENDENCY_VERSION = "1.2.179";
  static constexpr const char* RELEASE_DATE = "2026-11-30";

  static constexpr const char* FIREBASE_ADS_INTER_TIME = "ads_interval";
  static constexpr const char* FIREBASE_RESUME_ADS = "resume_ads";
  static constexpr const char* FIREBASE_RATING_POPUP = "rating_popup";
  static constexpr const char* FIREBASE_RATING_LOCATION = "rating_location";
  static constexpr const char* MEDIATION_ENABLE_AD = "mediation_enable_ad";

  static constexpr const char* AF_INTER_ELIGIBLE = "af_inters_ad_eligible";
  static constexpr const char* AF_INTER_API_CALLED = "af_inters_api_called";
  static constexpr const char* AF_INTER_DISPLAYED = "af_inters_displayed";
  static constexpr const char* AF_REWARD_ELIGIBLE = "af_rewarded_ad_eligible";
  static constexpr const char* AF_REWARD_API_CALLED = "af_rewarded_api_called";
  static constexpr const char* AF_REWARD_DISPLAYED = "af_rewarded_ad_displayed";
  static constexpr const char* AF_INTER_DISPLAYED_TIMES = "af_inters_displayed_times";

  // Build-define names that switch the mediation integrations on.
  static constexpr const char* VL_MEDIATION_INTERGRATED = "VL_MEDIATION_INTERGRATED";
  static constexpr const char* VL_MEDIATION_APS_INTERGRATED = "VL_MEDIATION_APS_INTERGRATED";

  // Profile keys the SDK reads and writes; the game's profile names them the same (Configs).
  static constexpr const char* CURRENT_LEVEL = "CurrentLevel";
  static constexpr int START_LEVEL = 1;
  static constexpr const char* TOTAL_REVENUE_TIME = "totalrevenuetime";

  // The attribution vendor's own host; the stand-in only records it.
  static constexpr const char* ATTRIBUTION_HOST = "attribution-vendor.example";
};

}  // namespace VelmoraSDK
