#include "game/core/GetNetTime.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/services/Services.h"

namespace {

std::optional<double> offsetSeconds;  // server minus device, from the last readable answer
std::uint64_t generation = 0;         // bumped by Reset: older answers are stale
std::uint64_t lastRequest = 0;        // only the newest request's answer may set the offset

// The server's time, or none (with at most one warning) when the answer cannot tell.
std::optional<engine::DateTime> FromResponse(const engine::WebResponse& response) {
  if (!response.ok) {
    engine::Log::Warning("WebException occurred: " + response.error);
    return std::nullopt;
  }
  if (response.status >= 400) {
    engine::Log::Warning("WebException occurred: The remote server returned an error: (" +
                         std::to_string(response.status) + ")");
    return std::nullopt;
  }
  const auto header = response.headers.find("date");
  if (header == response.headers.end()) return std::nullopt;
  const std::optional<engine::DateTime> parsed = engine::DateTime::ParseHttpDate(header->second);
  if (!parsed) {
    engine::Log::Warning("FormatException occurred: String '" + header->second +
                         "' was not recognized as a valid DateTime.");
  }
  return parsed;
}

}  // namespace

engine::DateTime GetNetTime::Now() {
  const engine::DateTime device = engine::Clock::UtcNow();
  return offsetSeconds ? device.AddSeconds(*offsetSeconds) : device;
}

bool GetNetTime::IsKnown() { return offsetSeconds.has_value(); }

engine::RequestHandle GetNetTime::Fetch(Callback done) {
  const std::uint64_t asked = generation;
  const std::uint64_t request = ++lastRequest;
  auto answered = [asked, request, done = std::move(done)](const engine::WebResponse& response) {
    if (asked != generation) return;
    try {
      // An answer overtaken by a newer request is older news: its requester still hears Now().
      const std::optional<engine::DateTime> server = FromResponse(response);
      if (server && request == lastRequest) offsetSeconds = *server - engine::Clock::UtcNow();
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("An unexpected error occurred: ") + e.what());
    }
    if (done) done(Now());
  };
  return engine::WebRequest::GetAsync(engine::Services::Settings().timeUrl, std::move(answered));
}

void GetNetTime::Reset() {
  offsetSeconds.reset();
  ++generation;
}
