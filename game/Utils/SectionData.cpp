/*
 * Converts one section's numbers between JSON and SectionData. Reading runs five of them through
 * ReadChecked, which logs and replaces a value below its limit, and copies the remainder as given;
 * writing emits all six under the same keys.
 */
#include "Utils/SectionData.h"

#include "engine/core/Log.h"

namespace {

// Remote tables are outside input: a value that would hang the generation or break the shuffle
// is replaced by the default section's value.
void ReadChecked(const engine::Json& json, const char* key, int& out, int defaultValue, bool allowZero) {
  auto it = json.find(key);
  // An absent key is not an error: out keeps what it held, and the default is not applied.
  if (it == json.end()) return;
  const int value = it->get<int>();
  // Zero passes only where allowed: a step of 0 is kept, a sectionLength of 0 is replaced.
  const bool valid = allowZero ? value >= 0 : value > 0;
  if (valid) {
    out = value;
    return;
  }
  engine::Log::Warningf("SectionData: {} {} is out of range, using {}", key, value, defaultValue);
  out = defaultValue;
}

}  // namespace

void SectionData::LogData() const {
  engine::Log::Infof("sectionLength: {}, maxSearchIndex: {}, minSpacing: {}, maxSpacing: {}, step: {}, remainder: {}",
                     sectionLength, maxSearchIndex, minSpacing, maxSpacing, step, remainder);
}

void from_json(const engine::Json& json, SectionData& data) {
  // Fallbacks come from a fresh section, since data may already hold other values.
  const SectionData defaults;
  ReadChecked(json, "sectionLength", data.sectionLength, defaults.sectionLength, false);
  ReadChecked(json, "maxSearchIndex", data.maxSearchIndex, defaults.maxSearchIndex, true);
  ReadChecked(json, "minSpacing", data.minSpacing, defaults.minSpacing, true);
  ReadChecked(json, "maxSpacing", data.maxSpacing, defaults.maxSpacing, true);
  ReadChecked(json, "step", data.step, defaults.step, true);
  if (auto it = json.find("remainder"); it != json.end()) data.remainder = it->get<int>();
}

void to_json(engine::Json& json, const SectionData& data) {
  json = engine::Json{{"sectionLength", data.sectionLength}, {"maxSearchIndex", data.maxSearchIndex},
                      {"minSpacing", data.minSpacing},       {"maxSpacing", data.maxSpacing},
                      {"step", data.step},                   {"remainder", data.remainder}};
}
