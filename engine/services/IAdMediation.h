#pragma once
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/services/AdEvents.h"
#include "engine/services/AdTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Ad mediation for interstitial, rewarded, banner and medium-rectangle ads. Events arrive on the
// main thread on a later frame than the request that caused them.
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Global extra parameter.
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
  // Extra parameter of one ad unit ("disable_auto_retries", a view's "adaptive_banner").
  virtual void SetAdUnitExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;

  // Starts the service with the ad units to prepare (all of them when no list is given); Initialized
  // follows. Asking again is allowed and raises Initialized again.
  virtual void Initialize(std::optional<std::vector<std::string>> adUnitIds = std::nullopt) = 0;
  virtual bool IsInitialized() const = 0;
  Event<> Initialized;

  // Full-screen formats.
  virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {},
                      const std::string& customData = {}) = 0;
  // A full-screen ad of this service is up: from the show until it closes, fails or the player is
  // back from it. Focus going and coming while it is up is no return from it.
  virtual bool IsShowingFullScreenAd() const = 0;

  // Banner and medium-rectangle views: created hidden; LoadAd loads them too.
  virtual void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, Color color) = 0;
  virtual void ShowView(AdFormat format, const std::string& adUnitId) = 0;
  virtual void HideView(AdFormat format, const std::string& adUnitId) = 0;
  virtual void StopViewAutoRefresh(AdFormat format, const std::string& adUnitId) = 0;
  virtual void DestroyView(AdFormat format, const std::string& adUnitId) = 0;
  // Height of an adaptive banner across `width` pixels.
  virtual float AdaptiveBannerHeight(float width) const = 0;

  // The service's own debugging screen.
  virtual void ShowDebugger() = 0;

  AdEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

 private:
  AdEvents events_[4];
};

}  // namespace engine
