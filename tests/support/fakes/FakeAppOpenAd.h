#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IAppOpenAd.h"
#include "tests/support/fakes/CallLog.h"
#include "tests/support/fakes/FakeShowScript.h"

#include <memory>

namespace engine {

// An app-open ad handed out by FakeMobileAds. Its show follows a FakeShowScript: Displayed is
// "opened", Hidden "closed", DisplayFailed "failed to open", RevenuePaid "paid" (the script's
// revenue in micros of USD). Calls go to the log of the fake that made it.
class FakeAppOpenAd : public IAppOpenAd {
 public:
  FakeAppOpenAd(std::string adUnitId, AdapterResponseInfo response, FakeShowScript show,
                std::shared_ptr<CallLog> calls);

  void SetCanShow(bool canShow) { canShow_ = canShow; }
  void ScriptShow(FakeShowScript show) { show_ = std::move(show); }
  const std::string& AdUnitId() const { return adUnitId_; }
  bool Destroyed() const { return destroyed_; }

  bool CanShowAd() const override;
  void Show() override;
  void Destroy() override;
  AdapterResponseInfo LoadedAdapterResponseInfo() const override { return response_; }

 private:
  void Perform(FakeShowScript::Step step);

  std::string adUnitId_;
  AdapterResponseInfo response_;
  FakeShowScript show_;
  std::shared_ptr<CallLog> calls_;
  bool canShow_ = true;
  bool destroyed_ = false;
  DeferredCalls deferred_;
};

}  // namespace engine
