/*
 * Starts from the defaults and lets services.json override them one key at a time. Load goes from
 * file text to parsed object to typed reads, and each early return hands back the defaults with
 * dataDir already set. The helpers write to their target only after the value has passed its
 * check, so a bad member costs itself and not its neighbours.
 */
#include "engine/services/ServicesSettings.h"

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

using Json = nlohmann::json;

// T picks the check: text needs a JSON string, a double takes any number (2 reads as 2.0), and the
// remaining case takes only an unsigned integer, so -1 and 1.5 are refused. An explicit null is a
// wrong type, not a missing key.
template <typename T>
void Read(const Json& doc, const char* key, T& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  const bool fits = [&] {
    if constexpr (std::is_same_v<T, std::string>) return it->is_string();
    else if constexpr (std::is_same_v<T, double>) return it->is_number();
    else return it->is_number_unsigned();
  }();
  if (!fits) {
    Log::Warningf("services.json: \"{}\" has the wrong type; using the default", key);
    return;
  }
  out = it->template get<T>();
}

constexpr std::size_t kMaxTiers = 8;
constexpr std::size_t kMaxIdLength = 128;

// The length is counted in bytes. An empty id passes, which lets the file switch a format off.
bool IsAdUnitId(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxIdLength;
}

void ReadAdUnit(const Json& units, const char* key, std::string& out) {
  auto it = units.find(key);
  if (it == units.end()) return;
  if (!IsAdUnitId(*it)) {
    Log::Warningf("services.json: ad unit \"{}\" is not an id of at most {} characters; using the default", key,
                  kMaxIdLength);
    return;
  }
  out = it->get<std::string>();
}

void ReadAdTiers(const Json& units, const char* key, std::vector<std::string>& out) {
  auto it = units.find(key);
  if (it == units.end()) return;
  // The list is taken whole or not at all: one bad id, or nine good ones, keeps the default tiers.
  // An empty array passes and replaces the defaults with no tiers.
  const bool fits = it->is_array() && it->size() <= kMaxTiers &&
                    std::all_of(it->begin(), it->end(), [](const Json& id) { return IsAdUnitId(id); });
  if (!fits) {
    Log::Warningf("services.json: ad units \"{}\" are not a list of at most {} ids; using the default", key, kMaxTiers);
    return;
  }
  out = it->get<std::vector<std::string>>();
}

void ReadAdUnits(const Json& doc, AdUnitSettings& out) {
  auto it = doc.find("ad_units");
  if (it == doc.end()) return;
  if (!it->is_object()) {
    Log::Warningf("services.json: \"ad_units\" is not an object; using the default ad units");
    return;
  }
  ReadAdTiers(*it, "interstitial", out.interstitial);
  ReadAdTiers(*it, "rewarded", out.rewarded);
  ReadAdUnit(*it, "banner", out.banner);
  ReadAdUnit(*it, "mrec", out.mrec);
  ReadAdUnit(*it, "app_open", out.appOpen);
}

}  // namespace

ServicesSettings ServicesSettings::Load(const std::filesystem::path& dataDir) {
  ServicesSettings s;
  s.dataDir = dataDir;
  // Without this return the path below would be a bare "services.json", looked up in the working
  // directory.
  if (dataDir.empty()) return s;
  const auto path = dataDir / "services.json";
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a missing target counts as present and
  // goes on to the read instead of passing for an absent file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return s;
  std::string error;
  const auto text = OutsideFile::Read(path, error);
  if (!text) {
    Log::Errorf("services.json is unreadable ({}); using the defaults", error);
    return s;
  }
  const auto parsed = JsonText::Parse(*text, &error);
  if (!parsed || !parsed->is_object()) {
    Log::Warningf("services.json is not a JSON object{}; using the defaults", parsed ? "" : " (" + error + ")");
    return s;
  }
  const Json& doc = *parsed;
  Read(doc, "analytics_dependency_status", s.analyticsDependencyStatus);
  Read(doc, "remote_config_url", s.remoteConfigUrl);
  Read(doc, "ad_fill_rate", s.adFillRate);
  Read(doc, "ad_watch_seconds", s.adWatchSeconds);
  Read(doc, "ad_revenue", s.adRevenue);
  Read(doc, "ad_seed", s.adSeed);
  Read(doc, "consent_answer", s.consentAnswer);
  Read(doc, "country_url", s.countryUrl);
  Read(doc, "time_url", s.timeUrl);
  ReadAdUnits(doc, s.adUnits);
  return s;
}

// Without a data folder the result is an empty path rather than the bare name, so callers have to
// test for empty before opening it.
std::filesystem::path ServicesSettings::DataFile(const std::string& name) const {
  return dataDir.empty() ? std::filesystem::path() : dataDir / name;
}

}  // namespace engine
