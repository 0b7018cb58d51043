/*
 * Begin stamps the start time, and both the text and CountdownElapsed are worked out from it, so
 * uneven frames add no drift.
 */
#include "engine/app/ServiceScreenView.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <utility>

namespace engine {

void ServiceScreenView::Begin(float countdownSeconds, Text* countdownText, std::string doneText) {
  countdown_ = countdownSeconds > 0.f ? countdownSeconds : 0.f;
  doneText_ = countdown_ > 0.f ? std::move(doneText) : std::string();
  shownAt_ = Time::RealtimeAsDouble();
  countdownText_ = countdownText;
  Update();
}

bool ServiceScreenView::CountdownElapsed() const { return Time::RealtimeAsDouble() - shownAt_ >= countdown_; }

void ServiceScreenView::Update() {
  Text* text = countdownText_.Get();
  if (!text) return;
  const double left = countdown_ - (Time::RealtimeAsDouble() - shownAt_);
  // Rounding up shows 3 with 2.1 seconds left, and 1 until the moment doneText_ takes over.
  const std::string shown = left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left))) : doneText_;
  if (text->GetText() != shown) text->SetText(shown);
}

void ServiceScreenView::OnDestroy() {
  // Emptying the member before the call means the callback runs at most once.
  auto gone = std::move(onGone_);
  onGone_ = nullptr;
  if (gone) gone();
}

}  // namespace engine
