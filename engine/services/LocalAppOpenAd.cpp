/*
 * Plays one loaded ad at most once, raising refusals through deferred_ and handing the screen to
 * AdScreenRunner with callbacks for its opening and closing.
 */
#include "engine/services/LocalAppOpenAd.h"

#include "engine/services/AdScreenRunner.h"

#include <cmath>
#include <utility>

namespace engine {

LocalAppOpenAd::LocalAppOpenAd(std::string adUnitId, double watchSeconds, double revenue)
    : adUnitId_(std::move(adUnitId)), watchSeconds_(watchSeconds), revenue_(revenue) {}

void LocalAppOpenAd::Show() {
  if (!CanShowAd()) {
    deferred_.Post([this, destroyed = destroyed_] {
      FullScreenContentFailed.Emit(AdError{-1, destroyed ? "ad destroyed" : "ad already shown"});
    });
    return;
  }
  shown_ = true;
  AdScreenRunner::Run(
      deferred_, watchSeconds_, "Welcome back! The game starts after the ad.",
      [this] {
        FullScreenContentOpened.Emit();
        ImpressionRecorded.Emit();
        // Micros of the currency unit, rounded: a revenue of 0.0125 gives 12500.
        Paid.Emit(AdValue{static_cast<std::int64_t>(std::llround(revenue_ * 1e6)), "USD"});
      },
      [this](bool) { FullScreenContentClosed.Emit(); });
}

void LocalAppOpenAd::Destroy() {
  destroyed_ = true;
  // A shown ad keeps its deferred calls, so its closing event can still come after Destroy.
  if (!shown_) deferred_.CancelAll();
}

}  // namespace engine
