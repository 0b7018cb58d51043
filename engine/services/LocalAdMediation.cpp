/*
 * Plays out the life of an ad on timers instead of a network. A unit goes from loading to loaded
 * in a delayed callback, ShowAd spends the loaded ad and hands the screen to AdScreenRunner, and
 * Close ends the show and frees the service for the next one. Banner and rectangle views share the
 * unit records but take their own path: CreateView must come first, then ShowView and HideView
 * pass the view on to the screen presenter. Loads are refused until the work posted by Initialize
 * has run.
 */
#include "engine/services/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "engine/services/AdScreenRunner.h"
#include "engine/services/Services.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kLoadMinSeconds = 0.5;
constexpr double kLoadMaxSeconds = 1.5;
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kNotInitialised = -5;

bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }

// The name the presenter knows a view by; showing and hiding must both build it here, or a hide
// would miss its view.
std::string ViewKey(AdFormat format, const std::string& adUnitId) {
  return std::string(AdFormatName(format)) + "/" + adUnitId;
}

}  // namespace

LocalAdMediation::LocalAdMediation(const ServicesSettings& settings) : settings_(settings), rng_(settings.adSeed) {}

void LocalAdMediation::SetAdUnitExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                               const std::string& value) {
  units_[{format, adUnitId}].extras[key] = value;
}

void LocalAdMediation::Initialize(std::optional<std::vector<std::string>> adUnitIds) {
  // Without a list, the one from an earlier call is kept.
  if (adUnitIds) initialUnits_ = *adUnitIds;
  // The flag changes only when this runs, so a LoadAd made right after Initialize in the same
  // frame still fails as not initialised.
  deferred_.Post([this] {
    initialized_ = true;
    Initialized.Emit();
  });
}

void LocalAdMediation::LoadAd(AdFormat format, const std::string& adUnitId) {
  Unit& unit = units_[{format, adUnitId}];
  // A repeated request joins the load under way: one Loaded or LoadFailed answers them both.
  if (unit.loading) return;
  if (!initialized_) {
    deferred_.Post([this, format, adUnitId] {
      Events(format).LoadFailed.Emit(adUnitId, AdError{kNotInitialised, "mediation not initialised"});
    });
    return;
  }
  unit.loading = true;
  // Delay and outcome are both drawn at request time from the seeded generator, so the order of
  // LoadAd calls decides which unit gets which result.
  const double delay = std::uniform_real_distribution<double>(kLoadMinSeconds, kLoadMaxSeconds)(rng_);
  // The draw lies between 0 and 1, so a rate of 0 never fills and a rate of 0.25 fills about one
  // load in four.
  const bool fills = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < settings_.adFillRate;
  deferred_.PostAfterSeconds(delay, [this, format, adUnitId, fills] {
    Unit& u = units_[{format, adUnitId}];
    // The record is updated before the event goes out, so a handler can show the ad or start the
    // next load at once.
    u.loading = false;
    u.loaded = fills;
    if (fills) Events(format).Loaded.Emit(adUnitId, InfoFor(format, adUnitId, {}));
    else Events(format).LoadFailed.Emit(adUnitId, AdError{kNoFill, "No Fill"});
  });
}

// Views are never ready in this sense, even after a successful LoadAd, because they are shown
// through ShowView.
bool LocalAdMediation::IsAdReady(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = Find(format, adUnitId);
  return unit && unit->loaded && !IsView(format);
}

void LocalAdMediation::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement,
                              const std::string& /*customData*/) {
  AdInfo info = InfoFor(format, adUnitId, placement);
  if (IsView(format) || !IsAdReady(format, adUnitId)) {
    FailDisplay(format, adUnitId, {kNotReady, "ad not ready"}, std::move(info));
    return;
  }
  // One full-screen ad at a time, whatever its format. The refused ad stays loaded and can be
  // shown later.
  if (showing_) {
    FailDisplay(format, adUnitId, {kNotReady, "another ad is showing"}, std::move(info));
    return;
  }
  // Spent on showing, not on closing: the unit needs another LoadAd before its next show, and that
  // load may start while this ad is still up.
  units_[{format, adUnitId}].loaded = false;
  showing_ = true;
  const bool rewarded = format == AdFormat::Rewarded;
  // The first callback announces the ad, the second passes on whether it was watched to the end.
  // Both hold copies of info, so all events of one show carry the same record.
  AdScreenRunner::Run(
      deferred_, settings_.adWatchSeconds,
      rewarded ? "Watch to the end to earn your reward.\nClosing early earns nothing."
               : "A short break. The game goes on after the ad.",
      [this, format, adUnitId, info] {
        Events(format).Displayed.Emit(adUnitId, info);
        Events(format).RevenuePaid.Emit(adUnitId, info);
      },
      [this, format, adUnitId, info](bool watched) { Close(format, adUnitId, info, watched); },
      rewarded ? "Reward earned!" : "");
}

void LocalAdMediation::Close(AdFormat format, const std::string& adUnitId, const AdInfo& info, bool watched) {
  // Cleared before the events, so a Hidden handler can show another ad straight away. A reward is
  // raised ahead of Hidden, so listeners know of it by the time the ad closes.
  showing_ = false;
  if (format == AdFormat::Rewarded && watched) Events(format).RewardReceived.Emit(adUnitId, AdReward{}, info);
  Events(format).Hidden.Emit(adUnitId, info);
}

// Posted so that a caller of ShowAd never gets DisplayFailed while still inside its own call.
void LocalAdMediation::FailDisplay(AdFormat format, const std::string& adUnitId, AdError error, AdInfo info) {
  deferred_.Post([this, format, adUnitId, error = std::move(error), info = std::move(info)] {
    Events(format).DisplayFailed.Emit(adUnitId, error, info);
  });
}

AdInfo LocalAdMediation::InfoFor(AdFormat format, const std::string& adUnitId, const std::string& placement) const {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.format = format;
  info.adFormat = AdFormatName(format);
  info.networkName = "Local";
  info.placement = placement;
  info.revenue = IsView(format) ? 0.0 : settings_.adRevenue;
  return info;
}

void LocalAdMediation::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
  Unit& unit = units_[{format, adUnitId}];
  // The old view is hidden before the flag is reset; otherwise it would stay on screen, as
  // HideView ignores a unit not marked as showing.
  if (unit.viewShowing) Services::ScreenPresenter().HideAdView(ViewKey(format, adUnitId));
  unit.hasView = true;
  unit.viewShowing = false;
  unit.position = position;
}

void LocalAdMediation::SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, Color color) {
  units_[{format, adUnitId}].background = color;
}

void LocalAdMediation::ShowView(AdFormat format, const std::string& adUnitId) {
  // Uses find rather than operator[], so asking for an unknown unit does not create a record.
  auto it = units_.find({format, adUnitId});
  if (it == units_.end() || !it->second.hasView) return;
  it->second.viewShowing = true;
  Services::ScreenPresenter().ShowAdView(ViewKey(format, adUnitId), format, it->second.position);
}

void LocalAdMediation::HideView(AdFormat format, const std::string& adUnitId) {
  auto it = units_.find({format, adUnitId});
  if (it == units_.end() || !it->second.viewShowing) return;
  it->second.viewShowing = false;
  Services::ScreenPresenter().HideAdView(ViewKey(format, adUnitId));
}

void LocalAdMediation::StopViewAutoRefresh(AdFormat format, const std::string& adUnitId) {
  auto it = units_.find({format, adUnitId});
  if (it != units_.end()) it->second.autoRefresh = false;
}

void LocalAdMediation::DestroyView(AdFormat format, const std::string& adUnitId) {
  auto it = units_.find({format, adUnitId});
  if (it == units_.end()) return;
  if (it->second.viewShowing) Services::ScreenPresenter().HideAdView(ViewKey(format, adUnitId));
  it->second.hasView = false;
  it->second.viewShowing = false;
}

// 320 wide gives 50, 480 gives 75, and from 576 on the height stays at 90; anything narrower than
// 320 still gets 50.
float LocalAdMediation::AdaptiveBannerHeight(float width) const {
  // Phone banners are 50 units tall at 320 wide and grow with the width up to 90.
  return std::clamp(width * 50.f / 320.f, 50.f, 90.f);
}

void LocalAdMediation::ShowDebugger() {
  ServiceScreen screen;
  screen.title = "Mediation Debugger";
  screen.message = fmt::format(
      "initialised: {}; ad units: {} (asked to prepare {}); consent: {}; do not sell: {}; "
      "user id: \"{}\"; extra parameters: {}",
      initialized_ ? "yes" : "no", units_.size(), initialUnits_.size(), consent_, doNotSell_, userId_, extras_.size());
  screen.buttons = {"Close"};
  Log::Info(screen.message);
  // The screen is captured by value because the local one is gone by the time this runs. No
  // callback is passed, as nothing depends on the answer.
  deferred_.Post([screen] { Services::ScreenPresenter().Show(screen, nullptr); });
}

bool LocalAdMediation::HasView(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = Find(format, adUnitId);
  return unit && unit->hasView;
}

bool LocalAdMediation::IsViewShowing(AdFormat format, const std::string& adUnitId) const {
  const Unit* unit = Find(format, adUnitId);
  return unit && unit->viewShowing;
}

// Returns null for a unit that was never touched. The pointer survives the adding of other units,
// since map nodes do not move.
const LocalAdMediation::Unit* LocalAdMediation::Find(AdFormat format, const std::string& adUnitId) const {
  auto it = units_.find({format, adUnitId});
  return it == units_.end() ? nullptr : &it->second;
}

}  // namespace engine
