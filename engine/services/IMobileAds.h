#pragma once
#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"
#include "engine/services/IAppOpenAd.h"
#include "engine/services/MobileAdsTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The mobile-ads service, used for app-open ads. Answers and events come on the main thread on a
// later frame.
class IMobileAds {
 public:
  using LoadDone = std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<AdError> error)>;
  virtual ~IMobileAds() = default;

  virtual void Initialize(std::function<void()> done) = 0;
  // Exactly one of `ad` and `error` is set.
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadDone done) = 0;

  // The platform layer reports the app going to the background and coming back; listeners hear
  // it through AppStateChanged.
  virtual void NotifyAppState(AppState state) = 0;
  Event<AppState> AppStateChanged;
};

}  // namespace engine
