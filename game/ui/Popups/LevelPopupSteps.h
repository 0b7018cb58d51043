#pragma once
#include "game/core/Configs/Fwd.h"

// Steps the level's popups share.
namespace LevelPopupSteps {

// An interstitial (no callback) when the remote switch `enableKey` is on.
void AskInterstitial(const char* enableKey);
// A retry or replay costs a heart unless infinite hearts run. True when it may go ahead; with no
// heart left the refill popup opens instead and the caller hands control back.
bool TakeHeart();
// Ends the level's effects (RESET) and loads the level again as `type` once the transition covers
// the screen; `enableInterstitialKey` (may be null) asks for an interstitial in between.
void RestartLevel(Configs::LOAD_TYPE type, const char* enableInterstitialKey);

}  // namespace LevelPopupSteps
