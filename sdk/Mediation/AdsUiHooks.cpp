/*
 * Passes the ads' screen requests to one shared set of hooks, testing that a hook is installed
 * before calling it.
 */
#include "sdk/Mediation/AdsUiHooks.h"

#include "engine/core/Log.h"

namespace VelmoraSDK {

AdsUiHooks& AdsUiHooks::Current() {
  static AdsUiHooks hooks;
  return hooks;
}

void AdsUiHooks::ShowSplash(bool show, bool fade, std::function<void()> done) {
  if (Current().showSplash) {
    Current().showSplash(show, fade, std::move(done));
    return;
  }
  // With no splash to wait for, the callback must still run, or a caller that continues from it
  // would stall.
  if (done) done();
}

bool AdsUiHooks::IsShowingSplash() { return Current().isShowingSplash && Current().isShowingSplash(); }

bool AdsUiHooks::IsDoneLoad() { return !Current().isDoneLoad || Current().isDoneLoad(); }

void AdsUiHooks::ForceDoneLoad() {
  if (Current().forceDoneLoad) Current().forceDoneLoad();
}

void AdsUiHooks::ShowToast(const std::string& text) {
  if (Current().showToast) {
    Current().showToast(text);
    return;
  }
  engine::Log::Infof("toast: {}", text);
}

}  // namespace VelmoraSDK
