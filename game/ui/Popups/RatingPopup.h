#pragma once
#include "engine/core/Routine.h"
#include "game/ui/Popups/Popup.h"

// Asks for a store rating through the in-app review flow; closes once the flow was launched.
class RatingPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<RatingPopup> REGISTRATION;

  void OnRate();
  void OnClickClose();
  // The review steps on their own; the rate button goes through OnRate.
  void StartRequest();

 private:
  engine::Routine RequestReview();
};
