/*
 * Plays a show script on a deferred queue and builds the ready-made scripts. PlayFrom runs one
 * step, then posts the next, so the latencies add up along the chain; focus steps also go to
 * FocusRelay.
 */
#include "tests/support/fakes/FakeShowScript.h"

#include "engine/services/FocusRelay.h"

#include <memory>
#include <utility>

namespace engine {
namespace {

using Step = FakeShowScript::Step;
using Entries = std::vector<FakeShowScript::Entry>;

// Steps and callback are shared by the whole chain, which keeps them alive until the last step has
// run. The queue is held by reference and must outlive the chain.
void PlayFrom(DeferredCalls& deferred, std::shared_ptr<const Entries> steps, std::size_t index,
              std::shared_ptr<std::function<void(Step)>> perform) {
  if (index >= steps->size()) return;
  const FakeShowScript::Entry entry = (*steps)[index];
  deferred.PostAfter(entry.after, [&deferred, steps, index, perform] {
    const Step step = (*steps)[index].step;
    // The ad is gone by the time focus comes back to the app.
    if (step == Step::FocusLost) FocusRelay::Leave();
    (*perform)(step);
    if (step == Step::FocusRegained) FocusRelay::Return();
    PlayFrom(deferred, steps, index + 1, perform);
  });
}

}  // namespace

void FakeShowScript::Play(DeferredCalls& deferred, std::function<void(Step)> perform) const {
  // Copies the steps, so the script may be replaced or destroyed while its show is running.
  PlayFrom(deferred, std::make_shared<const Entries>(steps), 0,
           std::make_shared<std::function<void(Step)>>(std::move(perform)));
}

FakeShowScript FakeShowScript::Watched(double watchSeconds) {
  FakeShowScript s;
  s.Then(Step::FocusLost).Then(Step::Displayed).Then(Step::Impression).Then(Step::RevenuePaid);
  // With 1.0, the reward comes a second after the revenue, Hidden a frame after that and the focus
  // another frame later.
  s.Then(Step::RewardReceived, Latency::Seconds(watchSeconds)).Then(Step::Hidden).Then(Step::FocusRegained);
  return s;
}

FakeShowScript FakeShowScript::LeftEarly(double watchSeconds) {
  FakeShowScript s;
  s.Then(Step::FocusLost).Then(Step::Displayed).Then(Step::Impression).Then(Step::RevenuePaid);
  s.Then(Step::Hidden, Latency::Seconds(watchSeconds)).Then(Step::FocusRegained);
  return s;
}

FakeShowScript FakeShowScript::RewardAfterHidden(double watchSeconds) {
  FakeShowScript s;
  s.Then(Step::FocusLost).Then(Step::Displayed).Then(Step::Impression).Then(Step::RevenuePaid);
  s.Then(Step::Hidden, Latency::Seconds(watchSeconds)).Then(Step::RewardReceived).Then(Step::FocusRegained);
  return s;
}

FakeShowScript FakeShowScript::NoClosingEvent() {
  FakeShowScript s;
  // Focus is lost and not given back by this script.
  s.Then(Step::FocusLost).Then(Step::Displayed);
  return s;
}

FakeShowScript FakeShowScript::Failed(AdError error) {
  FakeShowScript s;
  s.error = std::move(error);
  // No focus step: an ad that fails to display does not take the app's focus.
  s.Then(Step::DisplayFailed);
  return s;
}

FakeShowScript FakeShowScript::FocusBeforeHidden(double watchSeconds, double returnDelay) {
  FakeShowScript s;
  s.Then(Step::FocusLost).Then(Step::Displayed).Then(Step::Impression).Then(Step::RevenuePaid);
  // The reward sits between the two, so Hidden follows the returned focus by returnDelay plus the
  // reward's frame.
  s.Then(Step::FocusRegained, Latency::Seconds(watchSeconds)).Then(Step::RewardReceived);
  s.Then(Step::Hidden, Latency::Seconds(returnDelay));
  return s;
}

}  // namespace engine
