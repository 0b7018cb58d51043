#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IAdMediation.h"
#include "tests/support/fakes/CallLog.h"
#include "tests/support/fakes/FakeShowScript.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

namespace engine {

// One scripted load answer.
struct FakeLoad {
  bool fill = true;
  Latency latency = Latency::NextFrame();
  AdError error{204, "No Fill"};

  static FakeLoad Fill(Latency l = Latency::NextFrame()) { return {true, l, {}}; }
  static FakeLoad NoFill(Latency l = Latency::NextFrame(), AdError e = {204, "No Fill"}) {
    return {false, l, std::move(e)};
  }
  static FakeLoad NoAnswer() { return {false, Latency::Never(), {}}; }
};

// Scriptable ad mediation for tests: initialisation latency, per-unit fill with latency, per-unit
// show scripts. Records every call with its frame. Tests may also raise any event themselves
// through Events(format).
class FakeAdMediation : public IAdMediation {
 public:
  void ScriptInitialize(Latency latency) { initLatency_ = latency; }
  // Answers for the next loads of a unit, in order; then the default.
  void ScriptLoad(const std::string& adUnitId, FakeLoad load) { loads_[adUnitId].push_back(std::move(load)); }
  void SetDefaultLoad(FakeLoad load) { defaultLoad_ = std::move(load); }
  void SetReady(AdFormat format, const std::string& adUnitId, bool ready);
  // Scripts for the next shows of a unit, in order. Without one a ready ad plays
  // FakeShowScript::Watched and an unready one FakeShowScript::Failed.
  void ScriptShow(const std::string& adUnitId, FakeShowScript script) { shows_[adUnitId].push_back(std::move(script)); }
  void SetAdaptiveBannerHeight(float height) { bannerHeight_ = height; }

  const CallLog& Calls() const { return calls_; }
  bool HasUserConsent() const { return consent_; }
  bool DoNotSell() const { return doNotSell_; }
  const std::string& UserId() const { return userId_; }
  const std::map<std::string, std::string>& ExtraParameters() const { return extras_; }
  std::string AdUnitExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key) const;

  void SetHasUserConsent(bool consent) override;
  void SetDoNotSell(bool doNotSell) override;
  void SetUserId(const std::string& userId) override;
  void SetExtraParameter(const std::string& key, const std::string& value) override;
  void SetAdUnitExtraParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void Initialize(std::optional<std::vector<std::string>> adUnitIds = std::nullopt) override;
  bool IsInitialized() const override { return initialized_; }
  void LoadAd(AdFormat format, const std::string& adUnitId) override;
  bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
  void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {},
              const std::string& customData = {}) override;
  // From a show until its script hides it, fails it or gives focus back.
  bool IsShowingFullScreenAd() const override { return onScreen_; }
  void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
  void SetViewBackgroundColor(AdFormat format, const std::string& adUnitId, Color color) override;
  void ShowView(AdFormat format, const std::string& adUnitId) override;
  void HideView(AdFormat format, const std::string& adUnitId) override;
  void StopViewAutoRefresh(AdFormat format, const std::string& adUnitId) override;
  void DestroyView(AdFormat format, const std::string& adUnitId) override;
  float AdaptiveBannerHeight(float width) const override;
  void ShowDebugger() override;

 private:
  using Key = std::pair<AdFormat, std::string>;
  void Perform(FakeShowScript::Step step, AdFormat format, const std::string& adUnitId, const AdInfo& info,
               const AdError& error);
  void Record(const char* method, AdFormat format, const std::string& adUnitId, std::vector<std::string> more = {});

  Latency initLatency_ = Latency::NextFrame();
  FakeLoad defaultLoad_ = FakeLoad::Fill();
  std::map<std::string, std::deque<FakeLoad>> loads_;
  std::map<std::string, std::deque<FakeShowScript>> shows_;
  std::set<Key> ready_;
  std::map<Key, std::map<std::string, std::string>> unitExtras_;
  std::map<std::string, std::string> extras_;
  std::string userId_;
  bool consent_ = false;
  bool doNotSell_ = false;
  bool initialized_ = false;
  float bannerHeight_ = 50.f;
  bool onScreen_ = false;
  mutable CallLog calls_;
  DeferredCalls deferred_;
};

}  // namespace engine
