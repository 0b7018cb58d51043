#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IMobileAds.h"
#include "tests/support/fakes/CallLog.h"
#include "tests/support/fakes/FakeAppOpenAd.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {

struct FakeAppOpenLoad {
  bool fill = true;
  Latency latency = Latency::NextFrame();
  AdError error{3, "No fill"};
  AdapterResponseInfo response{"FakeSource", "fake-source-id"};

  static FakeAppOpenLoad Fill(Latency l = Latency::NextFrame()) {
    return {true, l, {}, {"FakeSource", "fake-source-id"}};
  }
  static FakeAppOpenLoad Error(AdError e = {3, "No fill"}, Latency l = Latency::NextFrame()) {
    return {false, l, std::move(e), {}};
  }
};

// Scriptable mobile ads (app-open) for tests. Records every call, the ads' included, with its frame.
class FakeMobileAds : public IMobileAds {
 public:
  FakeMobileAds();

  void ScriptInitialize(Latency latency) { initLatency_ = latency; }
  void ScriptLoad(FakeAppOpenLoad load) { loads_.push_back(std::move(load)); }
  void SetDefaultLoad(FakeAppOpenLoad load) { defaultLoad_ = std::move(load); }
  // The show script given to ads loaded from now on.
  void SetShowScript(FakeShowScript show) { show_ = std::move(show); }
  // Every ad handed out, in order (tests script or inspect them).
  const std::vector<std::shared_ptr<FakeAppOpenAd>>& Ads() const { return ads_; }
  const CallLog& Calls() const { return *calls_; }

  void Initialize(std::function<void()> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadDone done) override;
  void NotifyAppState(AppState state) override;

 private:
  std::shared_ptr<CallLog> calls_;
  Latency initLatency_ = Latency::NextFrame();
  std::deque<FakeAppOpenLoad> loads_;
  FakeAppOpenLoad defaultLoad_ = FakeAppOpenLoad::Fill();
  FakeShowScript show_ = FakeShowScript::Watched();
  std::vector<std::shared_ptr<FakeAppOpenAd>> ads_;
  DeferredCalls deferred_;
};

}  // namespace engine
