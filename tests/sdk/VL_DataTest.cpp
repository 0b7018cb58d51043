/*
 * Checks how settings are read through the key list, and tests the small helpers and the singleton
 * base below it. A read takes the stored value first and falls back to the listed default, and the
 * list itself loads on the analytics manager's first frame. Results therefore depend on whether a
 * frame has run. Singleton state is static and outlives a test, so the tests that destroy an
 * instance reset it explicitly.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticResets.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Singleton.h"
#include "sdk/VL_Utils.h"
#include "tests/support/SdkTestFixture.h"

namespace {

using VelmoraSDK::VL_Data;
using VelmoraSDK::VL_Utils;

class VLDataTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Written before the manager is added, so the list is in place when its first frame loads it.
    // The repeated lives_bonus entry is deliberate: 3 must win over 9.
    WriteKeyList({{"lives_bonus", "NUMBER", "3"},
                  {"show_stars", "BOOLEAN", "TRUE"},
                  {"hide_stars", "BOOLEAN", "no"},
                  {"banner_text", "STRING", "hello"},
                  {"lives_bonus", "NUMBER", "9"}});
    AddFirebaseManager();
    host.Step();  // the key list loads on the manager's first frame
  }
};

TEST_F(VLDataTest, ListedKeysReadTheirDefaultUntilAValueIsStored) {
  EXPECT_EQ(VL_Data::GetIntData("lives_bonus"), 3) << "the first entry of a repeated key wins";
  EXPECT_TRUE(VL_Data::GetBoolData("show_stars"));
  EXPECT_FALSE(VL_Data::GetBoolData("hide_stars"));
  EXPECT_EQ(VL_Data::GetStringData("banner_text"), "hello");

  Store().SetInt("lives_bonus", 5);
  // The listed default is TRUE, so a false answer shows that the stored 2 was used and did not
  // count as true.
  Store().SetInt("show_stars", 2);
  Store().SetInt("hide_stars", 1);
  Store().SetString("banner_text", "");
  EXPECT_EQ(VL_Data::GetIntData("lives_bonus"), 5);
  EXPECT_FALSE(VL_Data::GetBoolData("show_stars")) << "only a stored 1 is true";
  EXPECT_TRUE(VL_Data::GetBoolData("hide_stars"));
  EXPECT_EQ(VL_Data::GetStringData("banner_text"), "");
  EXPECT_FALSE(host.HasLog("not found"));
}

TEST_F(VLDataTest, UnlistedKeyReadsNothingAndWarnsOnEveryRead) {
  Store().SetInt("unlisted", 7);  // a stored value is only reached through the key list
  // Only the string read lets a caller tell a missing key from a value, since 0 and false are also
  // valid settings.
  EXPECT_EQ(VL_Data::GetIntData("unlisted"), 0);
  EXPECT_FALSE(VL_Data::GetBoolData("unlisted"));
  EXPECT_EQ(VL_Data::GetStringData("unlisted"), std::nullopt);
  EXPECT_EQ(CountExactLog("====> Velmora SDK: Fetching Remote Config Data Key unlisted not found!"), 3);
  EXPECT_TRUE(
      HasLogAt(engine::LogLevel::Warning, "====> Velmora SDK: Fetching Remote Config Data Key unlisted not found!"));
}

TEST_F(VLDataTest, ReadsBeforeTheFirstFrameFindNoKeyList) {
  // The fixture's manager has already loaded the list, so it has to go before the time ahead of
  // the first frame can be tested.
  host.World().DestroyAll();
  // Only the SDK's statics, as a fresh run has them: the destroyed manager would block a new one.
  VelmoraSDK::FirebaseManager::ResetStaticsForTests();
  AddFirebaseManager();
  // Without the list even the default is unknown: the read gives 0, and the 3 appears only after
  // the step.
  EXPECT_EQ(VL_Data::GetIntData("lives_bonus"), 0);
  EXPECT_TRUE(host.HasLog("Fetching Remote Config Data Key lives_bonus not found!"));
  host.Step();
  EXPECT_EQ(VL_Data::GetIntData("lives_bonus"), 3);
}

TEST_F(VLDataTest, StoredValuesAreReadBeforeTheKeyListHasLoaded) {
  host.World().DestroyAll();
  VelmoraSDK::FirebaseManager::ResetStaticsForTests();
  AddFirebaseManager();
  Store().SetInt("lives_bonus", 5);
  Store().SetInt("hide_stars", 1);
  Store().SetString("banner_text", "stored");
  // The first pass runs before any frame, and the step at its end loads the list for the second.
  // The stored values must read the same in both, without a warning.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "before the list" : "with the list");
    EXPECT_EQ(VL_Data::GetIntData("lives_bonus"), 5);
    EXPECT_TRUE(VL_Data::GetBoolData("hide_stars"));
    EXPECT_EQ(VL_Data::GetStringData("banner_text"), "stored");
    EXPECT_FALSE(host.HasLog("not found"));
    host.Step();
  }
  EXPECT_EQ(VL_Data::GetStringData("unlisted"), std::nullopt) << "once loaded, only listed keys are read";
}

TEST_F(VLDataTest, OwnSettingsHaveTheirDefaults) {
  EXPECT_TRUE(VL_Data::MediationEnableAd());
  Store().SetInt("mediation_enable_ad", 0);
  EXPECT_FALSE(VL_Data::MediationEnableAd());
  VL_Data::SetMediationEnableAd(true);
  // A fallback of -1 cannot be mistaken for a stored 0 or 1, so the check proves that the setter
  // wrote the key.
  EXPECT_EQ(Store().GetInt("mediation_enable_ad", -1), 1);

  EXPECT_EQ(VL_Data::AFInterDisplayedTime(), 0);
  VL_Data::SetAFInterDisplayedTime(4);
  EXPECT_EQ(Store().GetInt("af_inters_displayed_times", -1), 4);
}

TEST(VLUtilsTest, LogWritesTheSdkLineAtTheCallersLevel) {
  // These tests have no fixture, so the host that collects the log lines is made here.
  engine::TestHost host;
  struct Case {
    VL_Utils::LogType type;
    engine::LogLevel expected;
  };
  const Case cases[] = {
      {VL_Utils::LogType::Error, engine::LogLevel::Error},     {VL_Utils::LogType::Assert, engine::LogLevel::Error},
      {VL_Utils::LogType::Warning, engine::LogLevel::Warning}, {VL_Utils::LogType::Info, engine::LogLevel::Info},
      {VL_Utils::LogType::Exception, engine::LogLevel::Error},
  };
  for (const Case& c : cases) {
    // Each row starts with an empty log, so the single line found belongs to its own call.
    host.ClearLogs();
    VL_Utils::Log("hello", c.type);
    ASSERT_EQ(host.Logs().size(), 1u);
    EXPECT_EQ(host.Logs()[0].text, "====> Velmora SDK: hello");
    EXPECT_EQ(host.Logs()[0].level, c.expected) << static_cast<int>(c.type);
  }
}

TEST(VLUtilsTest, StringToBoolIsTrueOnlyForTrueInAnyCase) {
  EXPECT_TRUE(VL_Utils::StringToBool("TRUE"));
  EXPECT_TRUE(VL_Utils::StringToBool("tRuE"));
  EXPECT_FALSE(VL_Utils::StringToBool("yes"));
  EXPECT_FALSE(VL_Utils::StringToBool("1"));
  EXPECT_FALSE(VL_Utils::StringToBool(""));
  EXPECT_TRUE(VL_Utils::IntToBool(1));
  // Not the usual C++ rule that any nonzero value is true. Stored booleans read the same way,
  // where a 2 also gives false.
  EXPECT_FALSE(VL_Utils::IntToBool(2));
  EXPECT_EQ(VL_Utils::BoolToInt(true), 1);
}

// A type of its own gives the tests their own singleton statics, because each instantiation of a
// template has separate ones. Resetting them leaves the SDK's managers alone.
class Probe : public VelmoraSDK::VL_Singleton<Probe> {};

class VLSingletonTest : public ::testing::Test {
 protected:
  // Reset on both sides: a destroyed instance blocks new ones until a reset, and that state would
  // carry over into the next test.
  void SetUp() override { Probe::ResetStaticsForTests(); }
  void TearDown() override { Probe::ResetStaticsForTests(); }
  engine::TestHost host;
};

TEST_F(VLSingletonTest, CreatesAnObjectNamedAfterTheTypeWhenNoneIsInTheScene) {
  Probe* probe = Probe::Instance();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->gameObject()->Name(), "Probe");
  EXPECT_EQ(Probe::Instance(), probe);
  EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(VLSingletonTest, FindsTheOneInTheScene) {
  Probe* placed = engine::GameObject::Create("Placed")->AddComponent<Probe>();
  // Exists looks only at an instance already taken up, not at the scene. The placed component
  // counts once Instance has found it.
  EXPECT_FALSE(Probe::Exists());
  EXPECT_EQ(Probe::Instance(), placed);
  EXPECT_TRUE(Probe::Exists());
}

TEST_F(VLSingletonTest, TheProcessResetsGiveTheNextRunItsInstanceBack) {
  engine::Object::Destroy(Probe::Instance()->gameObject());
  host.Step();
  ASSERT_EQ(Probe::Instance(), nullptr);
  // Goes through the process-wide resets instead of the type's own test reset, so it also shows
  // that the singleton is registered with them.
  engine::StaticResets::RunAll();
  EXPECT_NE(Probe::Instance(), nullptr);
}

TEST_F(VLSingletonTest, GivesNothingForTheRestOfTheRunOnceOneWasDestroyed) {
  Probe* first = Probe::Instance();
  engine::Object::Destroy(first->gameObject());
  host.Step();
  EXPECT_EQ(Probe::Instance(), nullptr);
  // Even a component placed by hand is not picked up after the first was destroyed, so code
  // running late must expect a null instance.
  engine::GameObject::Create("Later")->AddComponent<Probe>();
  EXPECT_EQ(Probe::Instance(), nullptr);
}

}  // namespace
