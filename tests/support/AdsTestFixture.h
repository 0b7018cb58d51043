#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "sdk/Mediation/AdsUiHooks.h"
#include "sdk/Mediation/MediationManager.h"
#include "tests/support/SdkTestFixture.h"
#include "tests/support/fakes/FakeAdMediation.h"
#include "tests/support/fakes/FakeConsentService.h"

namespace sdk_test {

// The ads hub on a fake mediation service, the ad keys in the key list, and screens hooks that
// record the splash and the toasts (the splash transition completes at once). The analytics
// manager starts on the first frame: script its dependency check before stepping.
class AdsTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    VelmoraSDK::MediationManager::ResetAdStateForTests();
    ads = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    consent = &engine::Services::Install(std::make_unique<engine::FakeConsentService>());
    WriteKeyList({{"ads_interval", "NUMBER", "0"},
                  {"level_show_inter", "NUMBER", "0"},
                  {"show_banner_max", "BOOLEAN", "true"},
                  {"show_mrec_MAX", "BOOLEAN", "true"},
                  {"show_open_ads", "BOOLEAN", "true"},
                  {"show_open_ads_first_open", "BOOLEAN", "true"},
                  {"hien_qc", "BOOLEAN", "true"}});
    // The run's remote copy brings the same values, so it changes nothing whenever it lands.
    remote = {{"ads_interval", "0"},     {"level_show_inter", "0"}, {"show_banner_max", "true"},
              {"show_mrec_MAX", "true"}, {"show_open_ads", "true"}, {"show_open_ads_first_open", "true"},
              {"hien_qc", "true"}};
    analytics->SetRemoteValues(remote);
    auto& hooks = VelmoraSDK::AdsUiHooks::Current();
    hooks.showSplash = [this](bool show, bool, std::function<void()> done) {
      splash.push_back(show);
      splashUp = show;
      if (done) done();
    };
    hooks.isShowingSplash = [this] { return splashUp; };
    hooks.showToast = [this](const std::string& text) { toasts.push_back(text); };
    AddFirebaseManager();
    hub = engine::GameObject::Create("Ads")->AddComponent<VelmoraSDK::MediationManager>();
  }

  void TearDown() override {
    SdkTest::TearDown();
    VelmoraSDK::MediationManager::ResetAdStateForTests();
  }

  // A remote setting as stored now and as the run's remote copy brings it.
  void SetRemoteInt(const std::string& key, int value) {
    remote[key] = std::to_string(value);
    analytics->SetRemoteValues(remote);
    Store().SetInt(key, value);
  }

  void SetAdUnits(std::vector<std::string> inter, std::vector<std::string> rewarded) {
    engine::ServicesSettings settings;
    settings.adUnits.interstitial = std::move(inter);
    settings.adUnits.rewarded = std::move(rewarded);
    engine::Services::InstallSettings(settings);
  }

  // Initialises the mediation and steps until tier 0 of both full-screen formats has loaded.
  void StartMediation() {
    hub->InitializeMediation();
    ASSERT_TRUE(StepUntil([this] { return hub->IsRewardAvailble() && hub->CheckIntersCondition(true); }));
  }

  std::string RewardedUnit(int tier = 0) const { return hub->REWARDED_ID().at(static_cast<std::size_t>(tier)); }
  std::string InterUnit(int tier = 0) const { return hub->INTERSTITIAL_ID().at(static_cast<std::size_t>(tier)); }

  struct Answer {
    bool value;
    std::int64_t frame;
  };
  std::function<void(bool)> Recorder() {
    return [this](bool value) { answers.push_back({value, engine::Time::FrameCount()}); };
  }

  std::map<std::string, std::string> remote;
  engine::FakeAdMediation* ads = nullptr;
  engine::FakeConsentService* consent = nullptr;
  VelmoraSDK::MediationManager* hub = nullptr;
  std::vector<bool> splash;
  bool splashUp = false;
  std::vector<std::string> toasts;
  std::vector<Answer> answers;
};

}  // namespace sdk_test
