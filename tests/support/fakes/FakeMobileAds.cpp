/*
 * Answers initialization, ad loads and app-state changes through a deferred queue. Ads it makes
 * share its call log, so one log shows the order across all of them.
 */
#include "tests/support/fakes/FakeMobileAds.h"

#include <utility>

namespace engine {

FakeMobileAds::FakeMobileAds() : calls_(std::make_shared<CallLog>()) {}

void FakeMobileAds::Initialize(std::function<void()> done) {
  calls_->Record("Initialize");
  deferred_.PostAfter(initLatency_, [done = std::move(done)] {
    if (done) done();
  });
}

void FakeMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& /*request*/, LoadDone done) {
  calls_->Record("LoadAppOpenAd", {adUnitId});
  // The answer is picked at the call, so scripted loads go out in request order even when a later
  // one finishes first; show_ is read only when the load ends.
  FakeAppOpenLoad load = defaultLoad_;
  if (!loads_.empty()) {
    load = std::move(loads_.front());
    loads_.pop_front();
  }
  deferred_.PostAfter(load.latency, [this, adUnitId, load, done = std::move(done)] {
    if (!load.fill) {
      if (done) done(nullptr, load.error);
      return;
    }
    auto ad = std::make_shared<FakeAppOpenAd>(adUnitId, load.response, show_, calls_);
    ads_.push_back(ad);
    if (done) done(ad, std::nullopt);
  });
}

void FakeMobileAds::NotifyAppState(AppState state) {
  calls_->Record("NotifyAppState", {AppStateName(state)});
  deferred_.Post([this, state] { AppStateChanged.Emit(state); });
}

}  // namespace engine
