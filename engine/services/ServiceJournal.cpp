/*
 * Builds one JSON object per send and appends it to the file at path_, turning analytics values
 * into JSON on the way. A failed write drops that line and does not reach the caller.
 */
#include "engine/services/ServiceJournal.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"

#include <utility>

namespace engine {

ServiceJournal::ServiceJournal(std::filesystem::path path) : path_(std::move(path)) {}

void ServiceJournal::Append(const std::string& kind, const std::string& name, nlohmann::ordered_json params) {
  if (path_.empty()) return;
  nlohmann::ordered_json line = {{"t", Clock::UtcNow().ToIso8601()},
                                 {"kind", kind},
                                 {"name", name},
                                 {"params", params.is_object() ? std::move(params) : nlohmann::ordered_json::object()}};
  std::string error;
  // An indent of -1 keeps the object on one line, and the replace handler swaps invalid UTF-8 for
  // a replacement character where the default would throw.
  if (OutsideFile::Append(path_, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n',
                          error) ||
      warned_)
    return;
  // Once: every send tries again, so the file is used as soon as it can be.
  warned_ = true;
  if (!OutsideFile::FolderFaultSaid(path_))
    Log::Errorf("could not write {} ({}); what is sent is not kept", path_.string(), error);
}

nlohmann::ordered_json ServiceJournal::ToJson(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return *whole;
  return std::get<double>(value);
}

nlohmann::ordered_json ServiceJournal::ToJson(const std::vector<AnalyticsParameter>& params) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A name given twice keeps its first position and takes the last value.
  for (const auto& p : params) out[p.name] = ToJson(p.value);
  return out;
}

}  // namespace engine
