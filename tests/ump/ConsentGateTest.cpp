/*
 * Drives UMPManager and CheckQC through scripted consent answers and remote values, and checks
 * whether ad mediation gets initialised. A test scripts the fakes and the stored integers first,
 * then adds the gate, and where the flow is to run it steps a frame and emits the remote
 * configuration result. The stored "hien_qc" and "remote_check_qc" values are the state that the
 * tests and the gate share.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/AdsTestFixture.h"
#include "ump/CheckQC.h"
#include "ump/UMPManager.h"

namespace {

using engine::FakeConsentService;
using engine::Latency;
using VelmoraSDK::FirebaseManager;

class ConsentGateTest : public sdk_test::AdsTest {
 protected:
  // The gate on a run whose remote copy sets "hien_qc" to `remoteShowAds`.
  void AddGate(bool remoteShowAds = true) {
    analytics->SetRemoteValues({{"hien_qc", remoteShowAds ? "true" : "false"}});
    engine::GameObject::Create("UMPManager")->AddComponent<UMPManager>();
    engine::GameObject::Create("CheckQC")->AddComponent<CheckQC>();
  }
  // Counts calls instead of returning a flag, so a second start shows up as 2.
  int MediationStarts() const { return ads->Calls().Count("Initialize"); }
};

// The expected start does not simply follow canRequestBefore: a failed update or a failed form
// starts mediation although it is false, while a declined form does not.
struct ConsentCase {
  const char* name;
  std::optional<engine::FormError> updateError;
  FakeConsentService::Form form;
  bool canRequestBefore;
  bool starts;
};

class ConsentOutcomeTest : public ConsentGateTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentOutcomeTest, DecidesWhetherMediationStarts) {
  const ConsentCase& c = GetParam();
  consent->ScriptUpdate(c.updateError);
  // Five frames of delay place the two time scale checks on either side of the answer: three
  // frames after the remote result the form is still pending, ten frames later it is done.
  consent->ScriptForm(c.form, Latency::Frames(5));
  consent->SetCanRequestAds(c.canRequestBefore);
  Store().SetInt("hien_qc", 1);
  Store().SetInt("remote_check_qc", 1);
  AddGate();
  host.Step();
  FirebaseManager::OnRemoteConfigFetched.Emit(true);
  host.Step(3);
  // A failed update means no form is expected, whatever the row scripts for it; UpdateFailed
  // carries Accept and must still leave the time scale at 1.
  const bool formUp = !c.updateError && c.form != FakeConsentService::Form::NotRequired;
  EXPECT_EQ(engine::Time::TimeScale(), formUp ? 0.f : 1.f) << "held at 0 while the form may be up";
  host.Step(10);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(MediationStarts(), c.starts ? 1 : 0);
  EXPECT_EQ(host.HasLog("Check QC Done, value t"), c.starts);
  if (c.starts) {
    EXPECT_EQ(ads->HasUserConsent(), consent->CanRequestAds()) << "the answer collected, never a blanket yes";
  }
}

// The last argument names each test after its row. GoogleTest allows only letters, digits and
// underscores there, so row names cannot contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentOutcomeTest,
    ::testing::Values(ConsentCase{"UpdateFailed", engine::FormError{3, "offline"}, FakeConsentService::Form::Accept,
                                  false, true},
                      ConsentCase{"NoFormNeeded", std::nullopt, FakeConsentService::Form::NotRequired, true, true},
                      ConsentCase{"Accepted", std::nullopt, FakeConsentService::Form::Accept, false, true},
                      ConsentCase{"Declined", std::nullopt, FakeConsentService::Form::Decline, false, false},
                      ConsentCase{"FormFailed", std::nullopt, FakeConsentService::Form::Error, false, true}),
    [](const ::testing::TestParamInfo<ConsentCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ConsentGateTest, ShowAdsSwitchIsReadWhenConsentCompletes) {
  Store().SetInt("hien_qc", 0);
  Store().SetInt("remote_check_qc", 1);
  // Thirty frames keep the form open long enough for the remote copy to finish first. The stored
  // switch starts at 0 and the remote value is true, so a gate that read it at the start would not
  // start mediation.
  consent->ScriptForm(FakeConsentService::Form::Accept, Latency::Frames(30));
  AddGate(true);
  host.Step();
  FirebaseManager::OnRemoteConfigFetched.Emit(false);
  EXPECT_TRUE(host.HasLog("Check QC Receive firebase result False"));
  ASSERT_TRUE(StepUntilCopied());
  EXPECT_FALSE(host.HasLog("Check QC Done")) << "the copy finished while the form was up";
  host.Step(40);
  EXPECT_TRUE(host.HasLog("Check QC Done, value t"));
  EXPECT_EQ(MediationStarts(), 1);
}

TEST_F(ConsentGateTest, SwitchOffKeepsMediationOff) {
  Store().SetInt("hien_qc", 0);
  Store().SetInt("remote_check_qc", 1);
  AddGate(false);
  host.Step();
  FirebaseManager::OnRemoteConfigFetched.Emit(true);
  host.Step(5);
  // The finished log line shows that the flow ran to its end, so the zero count below comes from
  // the switch and not from a flow still waiting.
  EXPECT_TRUE(host.HasLog("Check QC Done, value f"));
  EXPECT_EQ(MediationStarts(), 0);
}

TEST_F(ConsentGateTest, FirstLaunchSeedsTheSwitchOnceAndLaterLaunchesKeepIt) {
  AddGate();
  // The default of -1 tells a value that was never stored from a stored 0.
  EXPECT_EQ(Store().GetInt("hien_qc", -1), 0);
  EXPECT_EQ(Store().GetInt("remote_check_qc", -1), 1);

  // Stands in for a relaunch: the objects go while the store keeps its values. The 1 set next
  // differs from the seed 0, so seeding again would be noticed.
  host.World().DestroyAll();
  Store().SetInt("hien_qc", 1);  // copied from remote configuration meanwhile
  AddGate();
  EXPECT_EQ(Store().GetInt("hien_qc", -1), 1);
}

TEST_F(ConsentGateTest, OnlyTheFirstRemoteResultOfTheRunStartsTheFlow) {
  Store().SetInt("remote_check_qc", 1);
  Store().SetInt("hien_qc", 1);
  AddGate();
  host.Step();
  FirebaseManager::OnRemoteConfigFetched.Emit(true);
  host.Step(5);
  // Sent after the first flow has had time to finish; both counts below must stay at 1.
  FirebaseManager::OnRemoteConfigFetched.Emit(true);
  host.Step(5);
  EXPECT_EQ(consent->Calls().Count("RequestConsentInfoUpdate"), 1);
  EXPECT_EQ(MediationStarts(), 1);
  EXPECT_FALSE(consent->LastParameters().tagForUnderAgeOfConsent);
}

}  // namespace
