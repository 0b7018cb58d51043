/*
 * Asks the configured server for a response and takes the time from its date header. Every failure
 * path returns the device's UTC clock instead, so callers always get a time but cannot tell which
 * source it came from.
 */
#include "Utils/GetNetTime.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/services/Services.h"

namespace {

engine::DateTime FromResponse(const engine::WebResponse& response) {
  if (!response.ok) {
    engine::Log::Warning("WebException occurred: " + response.error);
    return engine::Clock::UtcNow();
  }
  // The request itself succeeded, but an error status such as 503 means its header is not used.
  if (response.status >= 400) {
    engine::Log::Warning("WebException occurred: The remote server returned an error: (" +
                         std::to_string(response.status) + ")");
    return engine::Clock::UtcNow();
  }
  const auto header = response.headers.find("date");
  // A missing header falls back without a warning, unlike one that cannot be parsed.
  if (header == response.headers.end()) return engine::Clock::UtcNow();
  const std::optional<engine::DateTime> parsed = engine::DateTime::ParseHttpDate(header->second);
  if (!parsed) {
    engine::Log::Warning("FormatException occurred: String '" + header->second +
                         "' was not recognized as a valid DateTime.");
    return engine::Clock::UtcNow();
  }
  return *parsed;
}

}  // namespace

engine::DateTime GetNetTime() {
  // Covers exceptions from both the request and the parsing.
  try {
    return FromResponse(engine::WebRequest::GetSync(engine::Services::Settings().timeUrl));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("An unexpected error occurred: ") + e.what());
    return engine::Clock::UtcNow();
  }
}
