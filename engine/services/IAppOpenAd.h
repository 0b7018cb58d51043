#pragma once
#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"
#include "engine/services/MobileAdsTypes.h"

namespace engine {

// A loaded app-open ad. Its events arrive on the main thread on a later frame; they stop once
// the last owner lets go of the ad.
class IAppOpenAd {
 public:
  virtual ~IAppOpenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual AdapterResponseInfo LoadedAdapterResponseInfo() const = 0;

  Event<const AdValue&> Paid;
  Event<> ImpressionRecorded;
  Event<> Clicked;
  Event<> FullScreenContentOpened;
  Event<> FullScreenContentClosed;
  Event<const AdError&> FullScreenContentFailed;
};

}  // namespace engine
