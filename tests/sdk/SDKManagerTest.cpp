/*
 * Checks how the SDK's entry points start the services and when events reach attribution and
 * analytics. Attribution events go out during the call, whereas analytics events and level records
 * are queued until the analytics manager is ready. The once-per-install events also depend on the
 * preferences store, so their test reopens it from disk to play a second launch. The other tests
 * control readiness by scripting the dependency check or by stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/SdkTestFixture.h"

namespace {

using VelmoraSDK::FirebaseManager;
using VelmoraSDK::MediationManager;
using VelmoraSDK::SDKManager;
using Names = std::vector<std::string>;

class SDKManagerTest : public sdk_test::SdkTest {};

TEST_F(SDKManagerTest, ConfiguresAttributionWhenCreatedAndStartsTheOthersOnItsFirstFrame) {
  SDKManager* manager = engine::GameObject::Create("SDK")->AddComponent<SDKManager>();
  // No frame has run yet, so the attribution host is set while the component is being added.
  ASSERT_EQ(attribution->Calls().Of("SetHost").size(), 1u);
  EXPECT_EQ(attribution->Calls().Of("SetHost")[0].args, (Names{"", "attribution-vendor.example"}));
  EXPECT_EQ(manager->gameObject()->GetScene(), host.World().PersistentScene()) << "survives scene loads";
  // Still zero before the first step; the second analytics service and ad revenue start only with
  // the frame below.
  EXPECT_EQ(second->Calls().Count("Initialize"), 0);

  host.Step();
  EXPECT_EQ(second->Calls().Count("Initialize"), 1);
  EXPECT_EQ(attribution->Calls().Count("StartAdRevenue"), 1);
  EXPECT_TRUE(host.HasLog("====> Velmora SDK: Second analytics started"));
}

TEST_F(SDKManagerTest, AttributionEventsGoOutAtOnceWithOrWithoutValues) {
  SDKManager::PushAFEvent("af_rewarded_api_called");
  SDKManager::PushAFEvent("af_achieved_level", {{"complete_level", "7"}});
  ASSERT_EQ(attribution->Events().size(), 2u);
  EXPECT_TRUE(attribution->Events()[0].values.empty());
  EXPECT_EQ(attribution->Events()[1].values, (std::map<std::string, std::string>{{"complete_level", "7"}}));
  EXPECT_EQ(host.CountLog("af_sendEvent"), 1) << "only the form without values logs";
}

TEST_F(SDKManagerTest, FirstTimeEventGoesOutOncePerInstallAcrossRestarts) {
  // The store needs a real directory here, because the second half reads back what the first half
  // wrote.
  const auto dataDir = root / "data";
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir.string()));
  SDKManager::PushEventFirstAF("completed_level_45");
  SDKManager::PushEventFirstAF("completed_level_45");
  SDKManager::PushEventFirstAF("completed_level_50");
  EXPECT_EQ(attribution->EventNames(), (Names{"completed_level_45", "completed_level_50"}));
  // The event's own name is the key of its sent mark. Such a name must therefore not double as the
  // key of another stored setting.
  EXPECT_EQ(Store().GetInt("completed_level_45"), 1);

  // Next launch: the store is reopened from disk.
  engine::PreferencesStore::ResetCurrent();
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dataDir.string()));
  // The new fake starts with an empty event list, so anything found in it was sent after the
  // relaunch.
  auto* relaunched = &engine::Services::Install(std::make_unique<engine::FakeAttributionService>());
  SDKManager::PushEventFirstAF("completed_level_45");
  EXPECT_TRUE(relaunched->Events().empty());
}

TEST_F(SDKManagerTest, TrackingEventsAreQueuedUntilReadyAndDroppedOnceTheManagerIsGone) {
  // The fixture has added no analytics manager; this call creates one, and the event waits in its
  // queue.
  SDKManager::AddTrackingEvent("booster_freeze_buy");
  FirebaseManager* manager = VelmoraSDK::VL_Singleton<FirebaseManager>::Instance();
  ASSERT_NE(manager, nullptr) << "created on demand";
  EXPECT_EQ(manager->gameObject()->Name(), "FirebaseManager");
  EXPECT_EQ(manager->QueuedEvents(), Names{"booster_freeze_buy"});

  // Once destroyed, the manager is not created again on demand, so the next event is logged and
  // dropped instead of queued.
  engine::Object::Destroy(manager->gameObject());
  host.Step();
  SDKManager::AddTrackingEvent("booster_freeze_use");
  EXPECT_TRUE(host.HasLog("analytics event dropped, no FirebaseManager any more: booster_freeze_use"));
}

// Uses the plain SDK fixture and never initialises mediation: level records do not depend on ads
// being started.
class MediationManagerTest : public sdk_test::SdkTest {};

TEST_F(MediationManagerTest, LevelEndWaitsForReadinessThenGoesOutInArrivalOrder) {
  // Scripted before the manager's first frame starts the check. With five frames of latency, the
  // single step below leaves analytics not ready.
  analytics->ScriptDependency(engine::DependencyStatus::Available, engine::Latency::Frames(5));
  auto* mediation = engine::GameObject::Create("Ads")->AddComponent<MediationManager>();
  AddFirebaseManager();
  host.Step();
  mediation->LogEventTimeCompleted(7, 42000.f, 0.25f);
  mediation->LogEventTimeCompleted(8, 1500.f, 0.5f);
  ASSERT_EQ(mediation->PendingRecords().size(), 2u);
  EXPECT_TRUE(analytics->Events().empty());

  ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsReady(); }));
  ASSERT_EQ(analytics->EventNames(), (Names{"level_end", "level_end"}));
  // The level number goes out as text, duration and revenue as doubles. 42000 and 0.25 are exact
  // in float, so widening them leaves the comparison exact.
  const std::vector<engine::AnalyticsParameter> first{
      {"level", "7"}, {"play_duration", 42000.0}, {"result", "win"}, {"accumulate_revenue", 0.25}};
  EXPECT_EQ(analytics->Events()[0].params, first);
  EXPECT_EQ(std::get<std::string>(analytics->Events()[1].params[0].value), "8");
  EXPECT_TRUE(mediation->PendingRecords().empty());

  mediation->LogEventTimeCompleted(9, 10.f, 0.f);
  EXPECT_EQ(analytics->Events().size(), 3u) << "sent at once after readiness";
  EXPECT_TRUE(mediation->PendingRecords().empty());
}

}  // namespace
