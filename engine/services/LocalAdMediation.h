/*
 * Holds the state of a simulated ad service in one record per format and ad unit id, so the same
 * id under two formats has two separate records. Setters and loads create a record on demand,
 * while the const queries go through Find and leave the map as it is. Changes that take time run
 * through deferred_, whose pending work is dropped with this object, so queued callbacks can rely
 * on it still being there.
 */
#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IAdMediation.h"
#include "engine/services/ServicesSettings.h"

#include <map>
#include <random>
#include <utility>

namespace engine {

// Ad-mediation stand-in. A load fills after 0.5 to 1.5 s with probability `ad_fill_rate`; a show
// puts the "Advertisement" screen up for `ad_watch_seconds` with focus away from the game, and
// ends with Hidden (a rewarded ad pays only when watched to the end) or DisplayFailed.
class LocalAdMediation : public IAdMediation {
 public:
  explicit LocalAdMediation(const ServicesSettings& settings);

  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetExtraParameter(const std::string& key, const std::string& value) override { extras_[key] = value; }
  void SetAdUnitExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;

  void Initialize(std::optional<std::vector<std::string>> adUnitIds = std::nullopt) override;
  bool IsInitialized() const override { return initialized_; }

  void LoadAd(AdFormat format, const std::string& adUnitId) override;
  bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
  void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {},
              const std::string& customData = {}) override;
  bool IsShowingFullScreenAd() const override { return showing_; }

  void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
  void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, Color color) override;
  void ShowView(AdFormat format, const std::string& adUnitId) override;
  void HideView(AdFormat format, const std::string& adUnitId) override;
  void StopViewAutoRefresh(AdFormat format, const std::string& adUnitId) override;
  void DestroyView(AdFormat format, const std::string& adUnitId) override;
  float AdaptiveBannerHeight(float width) const override;
  void ShowDebugger() override;

  // For the drawn presenter and tests: a created view and whether it is showing.
  bool HasView(AdFormat format, const std::string& adUnitId) const;
  bool IsViewShowing(AdFormat format, const std::string& adUnitId) const;

 private:
  // loading and loaded belong to full-screen ads and view loads alike, hasView and viewShowing to
  // views alone. A showing view is always a created one: ShowView demands hasView, and CreateView
  // and DestroyView both clear viewShowing.
  struct Unit {
    bool loading = false;
    bool loaded = false;
    bool hasView = false;
    bool viewShowing = false;
    bool autoRefresh = true;
    AdViewPosition position = AdViewPosition::BottomCenter;
    Color background = Color::Clear();
    std::map<std::string, std::string> extras;
  };
  using Key = std::pair<AdFormat, std::string>;

  AdInfo InfoFor(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
  void FailDisplay(AdFormat format, const std::string& adUnitId, AdError error, AdInfo info);
  void Close(AdFormat format, const std::string& adUnitId, const AdInfo& info, bool watched);
  const Unit* Find(AdFormat format, const std::string& adUnitId) const;

  // A copy: later changes to the caller's settings do not reach this object.
  ServicesSettings settings_;
  std::mt19937 rng_;
  // Records are never erased; DestroyView clears the view flags and keeps the load state and
  // extras.
  std::map<Key, Unit> units_;
  std::map<std::string, std::string> extras_;
  std::vector<std::string> initialUnits_;
  std::string userId_;
  bool consent_ = false;
  bool doNotSell_ = false;
  bool initialized_ = false;
  // Shared by all formats, so an interstitial on screen also blocks a rewarded ad.
  bool showing_ = false;
  // Declared last and so destroyed first: queued work expires before the members it uses are gone.
  DeferredCalls deferred_;
};

}  // namespace engine
