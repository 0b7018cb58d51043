#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace testsupport {

// The platform settings file a test's data folder starts with: the country and time lookups get
// empty endpoints (they fail at once) unless `settings` points them at the test's own loopback
// server, so no world or player run in a test uses the built-in internet addresses.
inline void WriteTestServices(const std::filesystem::path& dataDir,
                              nlohmann::json settings = nlohmann::json::object()) {
  for (const char* key : {"country_url", "time_url"})
    if (!settings.contains(key)) settings[key] = "";
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / "services.json", std::ios::binary | std::ios::trunc) << settings.dump();
}

}  // namespace testsupport
