/*
 * Serves analytics and remote configuration by local means: events go to a journal file, and
 * configuration comes from a URL or a file. A fetch ends in FinishFetch, which fills fetched_;
 * Activate copies that to active_ and saves it; GetValue looks in active_ first, then in
 * defaults_. The saved file is read back at construction, so activated values outlast a restart.
 * Fetched documents and the saved file all pass through ParseValues, which turns a JSON object
 * into text values.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/content/JsonText.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/net/WebRequest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

// No remote text the game reads comes near this; a bigger one would be parsed at every start.
constexpr std::size_t kMaxValueBytes = 256u * 1024u;

}  // namespace

// Loading here lets GetValue answer with the last activated values before any fetch has been made.
LocalAnalyticsService::LocalAnalyticsService(const ServicesSettings& settings)
    : settings_(settings), journal_(settings.DataFile("analytics.jsonl")) {
  LoadActive();
}

LocalAnalyticsService::~LocalAnalyticsService() {
  for (auto& r : requests_) r.Cancel();
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const DependencyStatus status = settings_.analyticsDependencyStatus == "Available"
                                      ? DependencyStatus::Available
                                      : DependencyStatusFromName(settings_.analyticsDependencyStatus);
  deferred_.Post([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  journal_.Append("event", name, ServiceJournal::ToJson(params));
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  journal_.Append("user_property", name, {{"value", value}});
}

void LocalAnalyticsService::SetSessionTimeout(std::int64_t seconds) {
  journal_.Append("session_timeout", "session_timeout", {{"seconds", seconds}});
}

// Adds to the defaults already set: a repeated key is overwritten, other keys stay. Values are
// kept as text because GetValue returns text.
ServiceTask LocalAnalyticsService::SetDefaults(const std::map<std::string, AnalyticsValue>& defaults) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : defaults) {
    defaults_[key] = AnalyticsValueText(value);
    params[key] = ServiceJournal::ToJson(value);
  }
  journal_.Append("defaults", "defaults", std::move(params));
  return ServiceTask::Completed();
}

ServiceTask LocalAnalyticsService::Fetch(double maxCacheAgeSeconds) {
  ServiceTask task;
  // A fresh enough result completes at once and leaves the fetch info and the fetched values
  // untouched.
  if (FreshEnough(maxCacheAgeSeconds)) {
    task.Finish(TaskStatus::Completed);
    return task;
  }
  // Set before any work starts, so Info reports Pending for as long as the answer is outstanding.
  info_.lastFetchStatus = LastFetchStatus::Pending;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  // A configured URL takes the place of the files altogether; a failed request does not fall back
  // on them.
  if (!settings_.remoteConfigUrl.empty()) {
    FetchFromUrl(task);
    return task;
  }
  deferred_.Post([this, task] { FetchFromFile(task); });
  return task;
}

bool LocalAnalyticsService::FreshEnough(double maxCacheAgeSeconds) const {
  // A default DateTime means no fetch has succeeded yet in this run. An age of 0 or less always
  // forces a new fetch.
  if (maxCacheAgeSeconds <= 0 || info_.fetchTime == DateTime()) return false;
  // With an age of 3600, a fetch 3599 seconds old still counts and one exactly 3600 seconds old
  // does not.
  return Clock::UtcNow() - info_.fetchTime < maxCacheAgeSeconds;
}

void LocalAnalyticsService::FetchFromFile(ServiceTask task) {
  auto path = settings_.DataFile("remote_config.json");
  std::error_code ec;
  // The data folder's own document wins, even an unreadable one; without it the game's is served.
  // A dangling link still counts as the folder's own document, so its fault is reported.
  if ((path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) &&
      !settings_.servedRemoteConfig.empty())
    path = settings_.servedRemoteConfig;
  if (path.empty()) {
    FinishFetch(task, std::nullopt, "no data folder for the remote configuration");
    return;
  }
  std::string error;
  const auto text = OutsideFile::Read(path, error);
  if (!text) {
    FinishFetch(task, std::nullopt, "cannot read " + path.string() + " (" + error + ")");
    return;
  }
  auto values = ParseValues(*text, error);
  // The message is built either way, but FinishFetch reads it only when values is empty.
  FinishFetch(task, std::move(values), path.string() + ": " + error);
}

void LocalAnalyticsService::FetchFromUrl(ServiceTask task) {
  const std::string url = settings_.remoteConfigUrl;
  // The handle is kept so that the destructor can cancel a request still under way; the guard
  // keeps a late answer from touching a destroyed service.
  requests_.push_back(
      WebRequest::GetAsync(url, deferred_.Guard<const WebResponse&>([this, task, url](const WebResponse& r) {
        // Drops the handles of ended requests, so the list does not grow with every fetch.
        std::erase_if(requests_, [](const RequestHandle& h) { return !h.Pending(); });
        if (!r.ok) {
          FinishFetch(task, std::nullopt, url + ": " + r.error);
          return;
        }
        // Only 200 counts as success; a 204, for example, is reported as a failure.
        if (r.status != 200) {
          FinishFetch(task, std::nullopt, url + ": HTTP status " + std::to_string(r.status));
          return;
        }
        // Parsed on the main thread, so held to the data folder's own cap.
        if (r.body.size() > OutsideFile::kMaxBytes) {
          FinishFetch(task, std::nullopt, fmt::format("{}: larger than {} bytes", url, OutsideFile::kMaxBytes));
          return;
        }
        std::string error;
        auto values = ParseValues(r.body, error);
        FinishFetch(task, std::move(values), url + ": " + error);
      })));
}

// The common end of both kinds of fetch. An empty values means failure and leaves fetched_,
// hasUnactivated_ and fetchTime alone, so values from an earlier fetch can still be activated and
// a failure does not renew the cache age.
void LocalAnalyticsService::FinishFetch(ServiceTask task, std::optional<Values> values, const std::string& error) {
  if (!values) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    // Every cycle fetches twice: the same failure is said once.
    if (error != lastFetchError_) Log::Warningf("remote configuration fetch failed: {}", error);
    lastFetchError_ = error;
    task.Finish(TaskStatus::Faulted, error);
    return;
  }
  fetched_ = std::move(*values);
  // Forgetting the last failure lets the same one be logged again if it returns after a success.
  lastFetchError_.clear();
  hasUnactivated_ = true;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  info_.fetchTime = Clock::UtcNow();
  task.Finish(TaskStatus::Completed);
}

ServiceTask LocalAnalyticsService::Activate() {
  ServiceTask task;
  // Whether there is anything to activate is decided when this runs, not when Activate is called.
  // With nothing new, the task still completes.
  deferred_.Post([this, task] {
    if (hasUnactivated_) {
      // Replaces the whole set rather than merging: a key missing from the new document goes back
      // to its default.
      active_ = fetched_;
      hasUnactivated_ = false;
      SaveActive();
    }
    task.Finish(TaskStatus::Completed);
  });
  return task;
}

// An activated empty string wins over a default, so an empty result does not prove that the key is
// unknown.
std::string LocalAnalyticsService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

void LocalAnalyticsService::LoadActive() {
  const auto path = settings_.DataFile("remote_config_active.json");
  if (path.empty()) return;
  std::error_code ec;
  // No file is the normal state before the first activation and passes silently. symlink_status
  // does not follow links, so a dangling one goes on to the read and is reported.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  std::string error;
  const auto text = OutsideFile::Read(path, error);
  auto values = text ? ParseValues(*text, error) : std::nullopt;
  if (!values) {
    Log::Warningf("activated remote values unreadable ({}: {}); starting without them", path.string(), error);
    // Also mutes the write error in SaveActive, so this file is complained about once per run.
    activeFileReported_ = true;
    return;
  }
  active_ = std::move(*values);
}

void LocalAnalyticsService::SaveActive() {
  const auto path = settings_.DataFile("remote_config_active.json");
  if (path.empty()) return;
  const Json doc(active_);
  std::string error;
  // The write comes first in the condition, so it is tried at every activation even after a fault
  // was reported. The replace handler swaps invalid UTF-8 for a replacement character, where the
  // default one would throw.
  if (OutsideFile::WriteAtomically(path, doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", error) ||
      activeFileReported_)
    return;
  // Once: the file is written at every activation.
  if (!OutsideFile::FolderFaultSaid(path))
    Log::Errorf("could not keep the activated remote values in {} ({})", path.string(), error);
  activeFileReported_ = true;
}

// Fails as a whole only when the text is not a JSON object; unsuitable entries are skipped one by
// one. For example, {"a":"x","b":3,"c":true,"d":null,"e":[1]} gives a as "x", b as "3" and c as
// "true", and leaves out d and e.
std::optional<LocalAnalyticsService::Values> LocalAnalyticsService::ParseValues(const std::string& text,
                                                                                std::string& error) {
  auto doc = JsonText::Parse(text, &error);
  if (!doc || !doc->is_object()) {
    // With no document, error already holds the parser's message and must not be overwritten.
    if (doc) error = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : doc->items()) {
    if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxValueBytes) {
      Log::Warningf("remote value \"{}\" is larger than {} bytes; left out", key, kMaxValueBytes);
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_primitive() && !value.is_null()) {
      values[key] = value.dump();
    }
  }
  return values;
}

}  // namespace engine
