/*
 * Plays the part of an ad network by writing requests to a call log and answering the asynchronous
 * ones later through deferred_. Loads and shows each take the next script queued for their ad unit
 * and otherwise fall back to a default. A filled load puts the format and unit into ready_, and a
 * show takes them out again. Perform turns the steps of a show script into the events of the
 * format being shown.
 */
#include "tests/support/fakes/FakeAdMediation.h"

#include <fmt/format.h>

namespace engine {
namespace {

using Step = FakeShowScript::Step;

// Comma-separated, without a leading comma: {"a", "b"} gives "a,b".
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

}  // namespace

// Changes readiness directly: no event is raised and nothing is logged, unlike a load.
void FakeAdMediation::SetReady(AdFormat format, const std::string& adUnitId, bool ready) {
  if (ready) ready_.insert({format, adUnitId});
  else ready_.erase({format, adUnitId});
}

// Empty both for a unit without extras and for a key that was not set. Uses find, as operator[]
// would add entries and is not available on a const map.
std::string FakeAdMediation::AdUnitExtraParameter(AdFormat format, const std::string& adUnitId,
                                                  const std::string& key) const {
  auto unit = unitExtras_.find({format, adUnitId});
  if (unit == unitExtras_.end()) return {};
  auto it = unit->second.find(key);
  return it == unit->second.end() ? std::string() : it->second;
}

// Puts the format name and unit id first, so a call's own arguments start at index 2 of the logged
// list.
void FakeAdMediation::Record(const char* method, AdFormat format, const std::string& adUnitId,
                             std::vector<std::string> more) {
  std::vector<std::string> args{AdFormatName(format), adUnitId};
  for (auto& m : more) args.push_back(std::move(m));
  calls_.Record(method, std::move(args));
}

void FakeAdMediation::SetHasUserConsent(bool consent) {
  calls_.Record("SetHasUserConsent", {consent ? "true" : "false"});
  consent_ = consent;
}

void FakeAdMediation::SetDoNotSell(bool doNotSell) {
  calls_.Record("SetDoNotSell", {doNotSell ? "true" : "false"});
  doNotSell_ = doNotSell;
}

void FakeAdMediation::SetUserId(const std::string& userId) {
  calls_.Record("SetUserId", {userId});
  userId_ = userId;
}

void FakeAdMediation::SetExtraParameter(const std::string& key, const std::string& value) {
  calls_.Record("SetExtraParameter", {key, value});
  extras_[key] = value;
}

void FakeAdMediation::SetAdUnitExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                              const std::string& value) {
  Record("SetAdUnitExtraParameter", format, adUnitId, {key, value});
  unitExtras_[{format, adUnitId}][key] = value;
}

void FakeAdMediation::Initialize(std::optional<std::vector<std::string>> adUnitIds) {
  // No list is logged as no arguments, while an empty list is logged as one empty string, so a
  // test can tell them apart.
  calls_.Record("Initialize", adUnitIds ? std::vector<std::string>{Joined(*adUnitIds)} : std::vector<std::string>{});
  deferred_.PostAfter(initLatency_, [this] {
    // Set before the event so that a handler asking IsInitialized() gets true.
    initialized_ = true;
    Initialized.Emit();
  });
}

void FakeAdMediation::LoadAd(AdFormat format, const std::string& adUnitId) {
  Record("LoadAd", format, adUnitId);
  FakeLoad load = defaultLoad_;
  // The queue is keyed by unit id alone, so loads of different formats with the same id draw from
  // the same scripts.
  if (auto& queue = loads_[adUnitId]; !queue.empty()) {
    load = std::move(queue.front());
    queue.pop_front();
  }
  // The answer is captured by value, so changing the default load afterwards does not affect a
  // load already under way.
  deferred_.PostAfter(load.latency, [this, format, adUnitId, load] {
    if (!load.fill) {
      Events(format).LoadFailed.Emit(adUnitId, load.error);
      return;
    }
    // Marked ready before Loaded is raised, so a handler may show the ad straight away.
    ready_.insert({format, adUnitId});
    AdInfo info{adUnitId, format, AdFormatName(format), "FakeNetwork", {}, 0};
    Events(format).Loaded.Emit(adUnitId, info);
  });
}

bool FakeAdMediation::IsAdReady(AdFormat format, const std::string& adUnitId) const {
  // Queries are logged too, which is why calls_ is mutable; polling each frame adds an entry each
  // time.
  calls_.Record("IsAdReady", {AdFormatName(format), adUnitId});
  return ready_.count({format, adUnitId}) > 0;
}

void FakeAdMediation::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement,
                             const std::string& customData) {
  Record("ShowAd", format, adUnitId, {placement, customData});
  // A show uses up the ad even if its script fails, so the unit needs another load or SetReady to
  // be ready again.
  const bool ready = ready_.erase({format, adUnitId}) > 0;
  FakeShowScript script = ready ? FakeShowScript::Watched() : FakeShowScript::Failed({-24, "ad not ready"});
  // A queued script wins over readiness: a unit that was never loaded can still play a successful
  // show.
  if (auto& queue = shows_[adUnitId]; !queue.empty()) {
    script = std::move(queue.front());
    queue.pop_front();
  }
  AdInfo info{adUnitId,
              format,
              AdFormatName(format),
              script.networkName,
              script.placement.empty() ? placement : script.placement,
              script.revenue};
  // Set before the script starts so that its closing step is what clears it. A show that ends in
  // failure also counts as on screen until its DisplayFailed step.
  onScreen_ = true;
  script.Play(deferred_, [this, format, adUnitId, info, error = script.error](Step step) {
    Perform(step, format, adUnitId, info, error);
  });
}

void FakeAdMediation::Perform(Step step, AdFormat format, const std::string& adUnitId, const AdInfo& info,
                              const AdError& error) {
  AdEvents& events = Events(format);
  // Cleared before any event goes out: a Hidden handler that shows the next ad sets the flag to
  // true again, and clearing it afterwards would wipe that out.
  if (step == Step::Hidden || step == Step::DisplayFailed || step == Step::FocusRegained) onScreen_ = false;
  switch (step) {
    case Step::Displayed: events.Displayed.Emit(adUnitId, info); return;
    case Step::DisplayFailed: events.DisplayFailed.Emit(adUnitId, error, info); return;
    case Step::RevenuePaid: events.RevenuePaid.Emit(adUnitId, info); return;
    case Step::Clicked: events.Clicked.Emit(adUnitId, info); return;
    case Step::RewardReceived:
      // A reward step in a script played for another format is dropped without an event.
      if (format == AdFormat::Rewarded) events.RewardReceived.Emit(adUnitId, AdReward{}, info);
      return;
    case Step::Hidden: events.Hidden.Emit(adUnitId, info); return;
    case Step::Impression:
    case Step::FocusLost:
    // These steps have no mediation event; FocusRegained has already had its effect on onScreen_
    // above.
    case Step::FocusRegained: return;
  }
}

void FakeAdMediation::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
  // The position is logged as its enum number in text form.
  Record("CreateView", format, adUnitId, {fmt::format("{}", static_cast<int>(position))});
}

void FakeAdMediation::SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, Color color) {
  Record("SetViewBackgroundColor", format, adUnitId, {fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a)});
}

// View calls are only logged; no visibility is tracked, so tests check the order of the calls
// instead.
void FakeAdMediation::ShowView(AdFormat format, const std::string& adUnitId) { Record("ShowView", format, adUnitId); }

void FakeAdMediation::HideView(AdFormat format, const std::string& adUnitId) { Record("HideView", format, adUnitId); }

void FakeAdMediation::StopViewAutoRefresh(AdFormat format, const std::string& adUnitId) {
  Record("StopViewAutoRefresh", format, adUnitId);
}

void FakeAdMediation::DestroyView(AdFormat format, const std::string& adUnitId) {
  Record("DestroyView", format, adUnitId);
}

float FakeAdMediation::AdaptiveBannerHeight(float width) const {
  calls_.Record("AdaptiveBannerHeight", {fmt::format("{}", width)});
  // The same configured height for every width; the width asked for appears only in the log.
  return bannerHeight_;
}

void FakeAdMediation::ShowDebugger() { calls_.Record("ShowDebugger"); }

}  // namespace engine
