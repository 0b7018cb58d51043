#pragma once
#include "engine/services/AnalyticsTypes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An append-only JSON-lines file of what a stand-in "sent": one object per line,
// {"t": "<UTC ISO 8601>", "kind": ..., "name": ..., "params": {...}}. Each line is written and
// closed at once so a crash loses nothing already sent. An empty path writes nothing.
class ServiceJournal {
 public:
  explicit ServiceJournal(std::filesystem::path path);

  void Append(const std::string& kind, const std::string& name, nlohmann::ordered_json params);
  const std::filesystem::path& Path() const { return path_; }

  // Integers stay integers, doubles keep a fraction or exponent, text stays text. A non-finite
  // double cannot be written as a JSON number and is written as null.
  static nlohmann::ordered_json ToJson(const AnalyticsValue& value);
  static nlohmann::ordered_json ToJson(const std::vector<AnalyticsParameter>& params);

 private:
  std::filesystem::path path_;
  bool warned_ = false;
};

}  // namespace engine
