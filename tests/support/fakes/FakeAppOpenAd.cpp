/*
 * Turns a scripted show into the app-open ad's events: Show hands the script to the deferred
 * queue, which calls Perform back for each step as it falls due.
 */
#include "tests/support/fakes/FakeAppOpenAd.h"

#include <cmath>
#include <utility>

namespace engine {

using Step = FakeShowScript::Step;

FakeAppOpenAd::FakeAppOpenAd(std::string adUnitId, AdapterResponseInfo response, FakeShowScript show,
                             std::shared_ptr<CallLog> calls)
    : adUnitId_(std::move(adUnitId)),
      response_(std::move(response)),
      show_(std::move(show)),
      calls_(std::move(calls)) {}

bool FakeAppOpenAd::CanShowAd() const {
  calls_->Record("AppOpenAd.CanShowAd", {adUnitId_});
  return canShow_ && !destroyed_;
}

void FakeAppOpenAd::Show() {
  calls_->Record("AppOpenAd.Show", {adUnitId_});
  // Play copies the steps, but Perform reads the error and revenue from show_ when their step
  // runs, so ScriptShow during a show still changes those two.
  show_.Play(deferred_, [this](Step step) { Perform(step); });
}

void FakeAppOpenAd::Destroy() {
  calls_->Record("AppOpenAd.Destroy", {adUnitId_});
  destroyed_ = true;
}

void FakeAppOpenAd::Perform(Step step) {
  switch (step) {
    case Step::Displayed: FullScreenContentOpened.Emit(); return;
    case Step::DisplayFailed: FullScreenContentFailed.Emit(show_.error); return;
    case Step::RevenuePaid:
      // Revenue becomes whole micros: 0.01 gives 10000, rounded so that a binary fraction is not
      // cut to one less.
      Paid.Emit(AdValue{static_cast<std::int64_t>(std::llround(show_.revenue * 1e6)), "USD"});
      return;
    case Step::Impression: ImpressionRecorded.Emit(); return;
    case Step::Clicked: Clicked.Emit(); return;
    case Step::Hidden: FullScreenContentClosed.Emit(); return;
    case Step::RewardReceived:
    case Step::FocusLost:
    case Step::FocusRegained: return;
  }
}

}  // namespace engine
