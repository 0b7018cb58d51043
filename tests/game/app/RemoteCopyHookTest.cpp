/*
 * Runs two remote-config fetch cycles through the SDK's manager and checks what listeners see
 * during each. The signal handler and the event handler append to one shared log, so its order is
 * the order of the calls, and the event handler also logs what the buff table holds at that
 * moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/GameplayHooks.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/DataRemoteUser.h"
#include "sdk/FirebaseManager.h"
#include "tests/support/SdkTestFixture.h"

namespace {

using VelmoraSDK::FirebaseManager;
using Names = std::vector<std::string>;

// The SDK's fetch cycle with the game's after-copy hook, as InstallGame sets it.
class RemoteCopyHookTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    FirebaseManager::SetAfterCopyHook(&AfterRemoteCopy);
  }
  Names seen;
};

TEST_F(RemoteCopyHookTest, EveryCycleEndsInSignalEventAndBuffTableReadInThatOrder) {
  WriteKeyList({{"DataBuffLevel", "STRING", ""}});
  FirebaseManager* manager = AddFirebaseManager();
  auto* table = engine::GameObject::Create("Remote")->AddComponent<DataRemoteUser>();  // reads through the manager
  FirebaseManager::OnRemoteConfigFetched.Add({this, 1}, [this](bool ok) {
    seen.push_back(ok ? "signal true" : "signal false");
    // Taking itself off leaves no signal entry for the second cycle, so the log ends with three
    // entries instead of four.
    FirebaseManager::OnRemoteConfigFetched.Remove({this, 1});  // the ads gate acts on its first result only
  });
  EventManager::OnRemoteFetched.Add({this, 2},
                                    [this, table] { seen.push_back("REMOTE_FETCHED " + table->JsonDataBuffDragon()); });
  analytics->SetRemoteValues({{"DataBuffLevel", "first"}});
  ASSERT_TRUE(StepUntilCopied());
  EXPECT_EQ(seen, (Names{"signal true", "REMOTE_FETCHED "}));
  EXPECT_EQ(table->JsonDataBuffDragon(), "first") << "the table is read again after the event";

  analytics->SetRemoteValues({{"DataBuffLevel", "second"}});
  manager->FetchRemoteData();
  ASSERT_TRUE(StepUntilCopied(2));
  // During the second event the table still holds the first value; "second" is readable only once
  // the cycle is over.
  EXPECT_EQ(seen, (Names{"signal true", "REMOTE_FETCHED ", "REMOTE_FETCHED first"}));
  EXPECT_EQ(table->JsonDataBuffDragon(), "second");
}

}  // namespace
