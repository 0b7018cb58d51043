#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IMobileAds.h"
#include "engine/services/ServicesSettings.h"

#include <random>

namespace engine {

// Mobile-ads stand-in: app-open loads fill like mediation loads (0.5 to 1.5 s, `ad_fill_rate`).
class LocalMobileAds : public IMobileAds {
 public:
  explicit LocalMobileAds(const ServicesSettings& settings);

  void Initialize(std::function<void()> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadDone done) override;
  void NotifyAppState(AppState state) override;

 private:
  ServicesSettings settings_;
  std::mt19937 rng_;
  DeferredCalls deferred_;
};

}  // namespace engine
