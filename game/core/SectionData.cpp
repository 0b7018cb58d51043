#include "game/core/SectionData.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {

// Remote tables are outside input: a value that would hang the generation or break the shuffle
// is replaced by the default section's value. No level holds anywhere near this many units, so
// larger values only cost time.
void ReadChecked(const engine::Json& json, const char* key, int& out, int defaultValue, bool allowZero) {
  auto it = json.find(key);
  if (it == json.end()) return;
  const bool integer = it->is_number_integer();
  constexpr auto kTooLarge = static_cast<unsigned long long>(SectionData::kMaxValue) + 1;
  const long long value = !integer ? -1
                          : it->is_number_unsigned()
                              ? static_cast<long long>(std::min(it->get<unsigned long long>(), kTooLarge))
                              : it->get<long long>();
  const bool valid = integer && (allowZero ? value >= 0 : value > 0) && value <= SectionData::kMaxValue;
  if (valid) {
    out = static_cast<int>(value);
    return;
  }
  out = defaultValue;
  // The same table is read at every level, and a bad value usually stands in every entry: each
  // fault is said once per run (and only the first few of a hostile table).
  constexpr std::size_t kMaxSaid = 32;
  std::string line = fmt::format("SectionData: {} {} is out of range, using {}", key, it->dump(), defaultValue);
  static std::mutex mutex;
  static std::set<std::string> said;
  std::lock_guard lock(mutex);
  if (said.size() < kMaxSaid && said.insert(line).second) engine::Log::Warning(line);
}

}  // namespace

void SectionData::LogData() const {
  engine::Log::Infof("sectionLength: {}, maxSearchIndex: {}, minSpacing: {}, maxSpacing: {}, step: {}, remainder: {}",
                     sectionLength, maxSearchIndex, minSpacing, maxSpacing, step, remainder);
}

void from_json(const engine::Json& json, SectionData& data) {
  const SectionData defaults;
  ReadChecked(json, "sectionLength", data.sectionLength, defaults.sectionLength, false);
  ReadChecked(json, "maxSearchIndex", data.maxSearchIndex, defaults.maxSearchIndex, true);
  ReadChecked(json, "minSpacing", data.minSpacing, defaults.minSpacing, true);
  ReadChecked(json, "maxSpacing", data.maxSpacing, defaults.maxSpacing, true);
  ReadChecked(json, "step", data.step, defaults.step, true);
  ReadChecked(json, "remainder", data.remainder, defaults.remainder, true);
}

void to_json(engine::Json& json, const SectionData& data) {
  json = engine::Json{{"sectionLength", data.sectionLength},
                      {"maxSearchIndex", data.maxSearchIndex},
                      {"minSpacing", data.minSpacing},
                      {"maxSpacing", data.maxSpacing},
                      {"step", data.step},
                      {"remainder", data.remainder}};
}
