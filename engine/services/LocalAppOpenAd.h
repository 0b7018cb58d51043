#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IAppOpenAd.h"

#include <string>

namespace engine {

// A filled app-open ad of the local stand-in: shows like an interstitial.
class LocalAppOpenAd : public IAppOpenAd {
 public:
  LocalAppOpenAd(std::string adUnitId, double watchSeconds, double revenue);

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show() override;
  void Destroy() override;
  AdapterResponseInfo LoadedAdapterResponseInfo() const override { return {"Local", "local-" + adUnitId_}; }

 private:
  std::string adUnitId_;
  double watchSeconds_;
  double revenue_;
  bool shown_ = false;
  bool destroyed_ = false;
  DeferredCalls deferred_;
};

}  // namespace engine
