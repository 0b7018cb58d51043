/*
 * Reads remote settings and a few shared profile values from the current preferences store. The
 * typed getters first call Find, which tells a listed key from one that is merely stored and from
 * an unknown one. They then read the store, with the listed default as the fallback. The profile
 * accessors skip that lookup and use fixed keys or the caller's key.
 */
#include "sdk/VL_Data.h"

#include <charconv>

#include "engine/prefs/PreferencesStore.h"
#include "sdk/FirebaseManager.h"
#include "sdk/VL_Config.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

// Before the key list has loaded (a reader on the first frame, or a start straight into a level)
// a stored value is still the copy's: it is read as stored, quietly. Only what is neither stored
// nor listed warns.
struct Lookup {
  std::optional<RemoteConfigData> entry;
  bool stored = false;
};

Lookup Find(const std::string& key) {
  FirebaseManager* manager = VL_Singleton<FirebaseManager>::Instance();
  Lookup found{manager ? manager->GetRemoteConfigData(key) : std::nullopt, false};
  // A listed key leaves stored false even if it has a value, because the getters read the store
  // themselves with the entry's default.
  if (found.entry) return found;
  // The store is consulted only while there is no manager or no list. Once the list is loaded, an
  // unlisted key counts as not found even if a value is stored.
  found.stored = !(manager && manager->HasKeyList()) && Store().HasKey(key);
  if (!found.stored)
    VL_Utils::Log("Fetching Remote Config Data Key " + key + " not found!", VL_Utils::LogType::Warning);
  return found;
}

// The authored list carries integer texts only; anything else reads 0.
int ParseDefault(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be a number: "12" gives 12, while "12a" and "+5" give 0. A number too
  // large for int leaves value at 0.
  if (std::from_chars(text.data(), end, value).ptr != end) return 0;
  return value;
}

}  // namespace

int VL_Data::GetIntData(const std::string& key) {
  const Lookup found = Find(key);
  if (found.stored) return Store().GetInt(key, 0);
  if (!found.entry) return 0;
  return Store().GetInt(found.entry->VariableName, ParseDefault(found.entry->DefaultValue));
}

bool VL_Data::GetBoolData(const std::string& key) {
  const Lookup found = Find(key);
  if (found.stored) return Store().GetInt(key, 0) == 1;
  if (!found.entry) return false;
  // The default goes through the same 1 or 0 form as stored values: "True" becomes 1 and reads
  // true, while a stored 2 reads false.
  const int fallback = VL_Utils::BoolToInt(VL_Utils::StringToBool(found.entry->DefaultValue));
  return Store().GetInt(found.entry->VariableName, fallback) == 1;
}

std::optional<std::string> VL_Data::GetStringData(const std::string& key) {
  const Lookup found = Find(key);
  if (found.stored) return Store().GetString(key, "");
  if (!found.entry) return std::nullopt;
  return Store().GetString(found.entry->VariableName, found.entry->DefaultValue);
}

int VL_Data::AFInterDisplayedTime() { return Store().GetInt(VL_Config::AF_INTER_DISPLAYED_TIMES, 0); }
void VL_Data::SetAFInterDisplayedTime(int value) { Store().SetInt(VL_Config::AF_INTER_DISPLAYED_TIMES, value); }

bool VL_Data::MediationEnableAd() { return Store().GetInt(VL_Config::MEDIATION_ENABLE_AD, 1) == 1; }
void VL_Data::SetMediationEnableAd(bool value) {
  Store().SetInt(VL_Config::MEDIATION_ENABLE_AD, VL_Utils::BoolToInt(value));
}

bool VL_Data::CheckUniqueKey(const std::string& key) { return Store().GetInt(key, 0) == 1; }
void VL_Data::SetUniqueKey(const std::string& key) { Store().SetInt(key, 1); }
int VL_Data::CurrentLevel() { return Store().GetInt(VL_Config::CURRENT_LEVEL, VL_Config::START_LEVEL); }
float VL_Data::TotalRevTimePLayLevel() { return Store().GetFloat(VL_Config::TOTAL_REVENUE_TIME, 0.0f); }
void VL_Data::SetTotalRevTimePLayLevel(float value) { Store().SetFloat(VL_Config::TOTAL_REVENUE_TIME, value); }

}  // namespace VelmoraSDK
