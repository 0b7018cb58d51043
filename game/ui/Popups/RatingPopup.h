#pragma once
#include "game/ui/Popups/Popup.h"
#include "engine/core/Routine.h"

// Asks for a store rating through the in-app review flow; closes once the flow was launched.
class RatingPopup : public Popup {
 public:
  void OnRate();
  void OnClickClose();
  // The review steps on their own; the rate button goes through OnRate.
  void StartRequest();

 private:
  engine::Routine RequestReview();
};
