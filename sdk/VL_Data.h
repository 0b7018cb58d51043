#pragma once
#include <optional>
#include <string>

namespace VelmoraSDK {

// The only read path for remote settings: what the last fetch cycle stored in the preferences,
// else the key list's default. Never blocks. Before the key list has loaded a stored value is read
// all the same. A key neither listed nor (before the list) stored reads 0, false or none with the
// warning "Fetching Remote Config Data Key <key> not found!".
struct VL_Data {
  static int GetIntData(const std::string& key);
  // True exactly when the stored (or default) integer is 1.
  static bool GetBoolData(const std::string& key);
  static std::optional<std::string> GetStringData(const std::string& key);

  // Interstitials displayed so far ("af_inters_displayed_times").
  static int AFInterDisplayedTime();
  static void SetAFInterDisplayedTime(int value);
  // The interstitial format is on ("mediation_enable_ad" is 1, the default).
  static bool MediationEnableAd();
  static void SetMediationEnableAd(bool value);

  // Profile values the SDK shares with the game, under the game's stored keys. A one-shot flag is
  // set when its stored integer is exactly 1.
  static bool CheckUniqueKey(const std::string& key);
  static void SetUniqueKey(const std::string& key);
  static int CurrentLevel();
  // Ad revenue summed for the level being played; the level-completed event reports it.
  static float TotalRevTimePLayLevel();
  static void SetTotalRevTimePLayLevel(float value);
};

}  // namespace VelmoraSDK
