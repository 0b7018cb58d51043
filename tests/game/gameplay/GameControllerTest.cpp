/*
 * Exercises the GameController with small made-up level templates and, at the end, with the
 * shipped levels. A level number becomes a template key, the template loads over several frames,
 * and set-up then starts the level and opens the box taps. Win, loss, retry and booster use feed
 * back into UserData and the level's statistics. The catalogue, the saved level and the stored
 * test lists therefore have to be in place before the controller is spawned, and Level() is null
 * until a load has finished. Tests that loop over whole scenes call TearDown and SetUp themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Levels.h"
#include "game/core/IBooster.h"
#include "game/core/LevelStatistics.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/UIManager.h"
#include "tests/game/gameplay/LevelBot.h"
#include "tests/support/GameplayFixture.h"

namespace {

using gameplay_test::FixtureBox;
using gameplay_test::FixtureLevel;

// Records every start; stands in for the four boosters.
class RecordingBooster : public engine::Component, public IBooster {
 public:
  bool IsActive() const override { return active; }
  void SetIsActive(bool isActive) override { active = isActive; }
  // Keeps each duration in call order, so one comparison checks both how often the booster started
  // and with what value.
  void StartBooster(float duration) override { starts.push_back(duration); }
  void TriggerBooster() override {}
  void EndBooster() override {}
  void ResetBooster() override {}

  bool active = false;
  std::vector<float> starts;
};

class GameControllerTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // Comes after the base set-up and before a scene is spawned, because scenes name their
    // components by this string.
    engine::ComponentRegistry::Register<RecordingBooster>("RecordingBooster");
  }

  static std::string Template(const std::string& key) {
    FixtureLevel level = FixtureLevel::Of({{"box", "SMALL_4", 0, true}});
    // The second slot is locked, which is what gives the loss test something to offer for
    // unlocking.
    level.lockedSlots = {false, true};
    return level.Json(key);
  }

  // Templates under `keys`; the A/B texts as stored remote values; then the scene starts at `level`.
  void Start(int level, const std::vector<std::string>& keys, const std::string& abLevels = "",
             const std::string& addOn = "") {
    std::vector<std::pair<std::string, std::string>> levels;
    for (const auto& key : keys) levels.emplace_back(key, Template(key));
    UseCatalogue(levels);
    UserData::SetCurrentLevel(level);
    // An empty argument leaves the key unset, so a test can tell a list that is absent from one
    // that is present but malformed.
    if (!abLevels.empty()) Store().SetString("enable_testing_level", abLevels);
    if (!addOn.empty()) Store().SetString("enable_testing_level_addon", addOn);
    BuildWorld();
    controller = SpawnController();
  }

  // Steps frames until the load is done and returns false if it does not finish. Call it after
  // each LoadLevel and before touching Level().
  bool WaitForLevel() {
    return StepUntil([this] { return controller->Level() != nullptr; });
  }

  std::string LevelName() const { return controller->Level() ? controller->Level()->gameObject()->Name() : ""; }
};

// Level 3 in the tested list with suffix "b" asks for Level_03b; listed without a suffix of its
// own it asks for Level_03a. If a test template is missing, the plain one is tried under the same
// level number, and if that is missing too the next level is tried and saved.
TEST_F(GameControllerTest, TemplateKeysTestVariantsAndFallbacks) {
  struct Case {
    const char* name;
    int level;
    std::vector<std::string> catalogue;
    std::string abLevels, addOn;
    const char* instance;
    int currentLevel;
    std::vector<std::string> failed;
  };
  // Level 205 maps to template id 15. Level_15b is missing, so Level_15 is loaded, yet the
  // instance keeps the name Level_15b that was asked for and the saved level stays 205. In the
  // last case Level_03a and Level_03 both fail, and level 4 is not in the tested list, so plain
  // Level_04 loads and 4 is saved.
  const std::vector<Case> cases = {
      {"plain", 3, {"Level_03"}, "", "", "Level_03", 3, {}},
      {"listed with a suffix",
       3,
       {"Level_03", "Level_03b"},
       R"({"data": [3]})",
       R"({"data": [{"levelId": 4, "suffix": "c"}, {"levelId": 3, "suffix": "b"}]})",
       "Level_03b",
       3,
       {}},
      {"listed without a suffix",
       3,
       {"Level_03a"},
       R"({"data": [3]})",
       R"({"data": [{"levelId": 4, "suffix": "c"}]})",
       "Level_03a",
       3,
       {}},
      {"missing test template",
       205,
       {"Level_15"},
       R"({"data": [205]})",
       R"({"data": [{"levelId": 205, "suffix": "b"}]})",
       "Level_15b",
       205,
       {"Level_15b"}},
      {"missing plain template", 7, {"Level_08"}, "", "", "Level_08", 8, {"Level_07"}},
      {"both missing", 3, {"Level_04"}, R"({"data": [3]})", "", "Level_04", 4, {"Level_03a", "Level_03"}},
  };
  for (const Case& c : cases) {
    host.ClearLogs();
    Start(c.level, c.catalogue, c.abLevels, c.addOn);
    ASSERT_TRUE(WaitForLevel()) << c.name;
    EXPECT_EQ(LevelName(), c.instance) << c.name;
    EXPECT_EQ(UserData::CurrentLevel(), c.currentLevel) << c.name;
    // The exact count also rules out keys that were tried without being listed in the case.
    EXPECT_EQ(host.CountLog("Failed to load level: "), static_cast<int>(c.failed.size())) << c.name;
    for (const auto& key : c.failed) EXPECT_TRUE(host.HasLog("Failed to load level: " + key)) << c.name;
    EXPECT_TRUE(controller->EnableInteractBox()) << c.name;
    // Resets the scene and stored data between cases; the SetUp after it pairs with the TearDown
    // that gtest runs at the end.
    TearDown();
    SetUp();
  }
}

// With a broken catalogue the skip ends after every template id was tried once, and the saved
// level is the one the player was on.
TEST_F(GameControllerTest, SkippingMissingTemplatesIsBounded) {
  Start(5, {});
  // 500 frames are ample for the 196 attempts, and the further 60 below show that no new attempt
  // starts by itself once the search has given up.
  host.Step(500);
  EXPECT_EQ(controller->Level(), nullptr);
  EXPECT_EQ(UserData::CurrentLevel(), 5);
  EXPECT_EQ(host.CountLog("Failed to load level: "), 196);  // ids 5 .. 200; 201 maps to 11 again
  EXPECT_EQ(host.CountLog("No level template could be loaded"), 1);
  host.Step(60);
  EXPECT_EQ(host.CountLog("Failed to load level: "), 196);

  // A later load tries again from the level asked for.
  controller->LoadLevel(Configs::LOAD_TYPE::START);
  // The second search must end with its own message, so the count of 2 proves that the first
  // failure did not block later loads.
  host.Step(500);
  EXPECT_EQ(host.CountLog("No level template could be loaded"), 2);
  EXPECT_EQ(UserData::CurrentLevel(), 5);
}

TEST_F(GameControllerTest, BadTestListsWarnAndTheListsAreReadAgainAfterAFetch) {
  // The first list is not valid JSON and the second is valid but lacks "data". Both are reported
  // and treated as empty, so plain Level_03 is chosen although Level_03z is in the catalogue.
  Start(3, {"Level_03", "Level_03z"}, "{broken", R"({"nodata": 1})");
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(LevelName(), "Level_03");
  EXPECT_TRUE(host.HasLog("Error reading testing data: "));
  EXPECT_TRUE(host.HasLog("Error reading addon testing data: "));

  Store().SetString("enable_testing_level", R"({"data": [3]})");
  Store().SetString("enable_testing_level_addon", R"({"data": [{"levelId": 3, "suffix": "z"}]})");
  // The stored values were changed after the controller had read them; this event makes it read
  // them again, and the next load uses them.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::REMOTE_FETCHED);
  EXPECT_TRUE(host.HasLog("Testing level addon data: [{\"levelId\":3,\"suffix\":\"z\"}]"));
  controller->LoadLevel(Configs::LOAD_TYPE::START);
  // LoadLevel discards the running level at once, while the new one needs frames. In between there
  // is no level, and GetEmptySlot has to answer null.
  EXPECT_EQ(controller->Level(), nullptr);
  EXPECT_EQ(controller->GetEmptySlot(), nullptr);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(LevelName(), "Level_03z");
}

TEST_F(GameControllerTest, RetriesAndReloadsCountOnTheRunningLevelOnly) {
  Start(4, {"Level_04", "Level_05"});
  ASSERT_TRUE(WaitForLevel());
  // Fetches the statistics through the controller on each call, because every load replaces the
  // level and an object kept from before would belong to a discarded one.
  auto stats = [this] { return controller->Level()->LevelStatistics(); };
  EXPECT_EQ(stats()->PlayIndex(), 1);

  controller->LoadLevel(Configs::LOAD_TYPE::RETRY);
  ASSERT_TRUE(WaitForLevel());
  controller->LoadLevel(Configs::LOAD_TYPE::RELOAD);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(stats()->RetryCount(), 1);
  EXPECT_EQ(stats()->ReloadCount(), 1);
  // The play index counts every start of the same level: the first, the retry and the reload make
  // 3, while the two other counters rise by one each.
  EXPECT_EQ(stats()->PlayIndex(), 3);

  // Killing the dragons wins the level, and the following frame lets the win take effect, which
  // moves the saved level from 4 to 5.
  KillDragons(Dragons(*controller->Level()));
  host.Step();
  EXPECT_EQ(UserData::CurrentLevel(), 5);
  UserData::SetCurrentLevel(4);  // a won level counts nothing when it is discarded
  controller->LoadLevel(Configs::LOAD_TYPE::RETRY);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(stats()->RetryCount(), 1);
  EXPECT_EQ(stats()->PlayIndex(), 4);

  // Moving to another level number starts the counters again: no retries, no reloads, and this
  // start as play 1.
  UserData::SetCurrentLevel(5);
  controller->LoadLevel(Configs::LOAD_TYPE::START);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(stats()->Level(), 5);
  EXPECT_EQ(stats()->RetryCount(), 0);
  EXPECT_EQ(stats()->ReloadCount(), 0);
  EXPECT_EQ(stats()->PlayIndex(), 1);
}

TEST_F(GameControllerTest, EachCompletedLoadSetsUpOnceAndStartsTheLevel) {
  Start(3, {"Level_03"});
  int starts = 0;
  EventManager::OnLevelStart.Add({this, 1}, [&starts] { ++starts; });
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(controller->Level()->IsValid());

  // A second load before the first completes leaves only the newer one standing.
  controller->ToggleInteractBox(false);
  controller->LoadLevel(Configs::LOAD_TYPE::START);
  controller->LoadLevel(Configs::LOAD_TYPE::START);
  ASSERT_TRUE(WaitForLevel());
  // Gives the replaced load a few more frames in which it could still finish; the start count must
  // stay at 2, one for each level that really came up.
  host.Step(3);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(engine::FindObjectsOfType<LevelController>().size(), 1u);
  EXPECT_TRUE(controller->EnableInteractBox());
}

TEST_F(GameControllerTest, AWinAdvancesTheLevelAndThePassAndEndsTheDoubleSpeed) {
  struct Case {
    int level, passTier, expectedTier;
  };
  // Winning level 7 raises the pass tier from 29 to 30, a tier of 30 stays there, and winning
  // level 4 leaves tier 12 as it is.
  for (const Case c : {Case{7, 29, 30}, Case{7, 30, 30}, Case{4, 12, 12}}) {
    Start(c.level, {"Level_0" + std::to_string(c.level)});
    UserData::SetPrincessPassLevel(c.passTier);
    // The HUD must exist before the level is won, since the win resets its speed text and puts its
    // popup under this root.
    auto* root = Spawn(R"({"name": "UIRoot", "components": [{"type": "UIManager"}], "children": [
        {"name": "HUD", "components": [{"type": "GameUI", "fields": {"_speedText": "@speed"}}],
         "children": [{"name": "Speed", "id": "speed", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
    ASSERT_TRUE(WaitForLevel());
    // Doubles the speed through the HUD button's own method, so the text and the controller both
    // have something to be reset from.
    GameUI::Instance()->ChangeSpeed();
    ASSERT_EQ(controller->LevelTimeScale(), 2.f);

    KillDragons(Dragons(*controller->Level()));
    host.Step();
    EXPECT_EQ(UserData::CurrentLevel(), c.level + 1);
    EXPECT_EQ(UserData::PrincessPassLevel(), c.expectedTier) << c.level;
    EXPECT_EQ(UserData::OwedWinRewardLevel(), c.level) << "the reward is owed until its claim";
    EXPECT_EQ(controller->LevelTimeScale(), 1.f);
    EXPECT_EQ(root->GetComponentInChildren<engine::Text>()->GetText(), "Speed X1");
    const engine::GameObject* popup = nullptr;
    // The popup is created by the win and not listed in the JSON above, so it is looked up by name
    // among the root's direct children.
    for (const auto& child : root->Children())
      if (child->Name() == "WinPopup") popup = child.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveSelf());
    TearDown();
    SetUp();
  }
}

TEST_F(GameControllerTest, ALossOffersTheContinuePopupAndKeepsTheLevelAndItsSpeed) {
  Start(3, {"Level_03"});
  Spawn(R"({"name": "UIRoot", "components": [{"type": "UIManager"}]})");
  ASSERT_TRUE(WaitForLevel());
  controller->UpdateLevelTimeScale(2.f);
  // Sends the loss directly instead of waiting for a dragon to arrive. Unlike a win, it leaves the
  // level valid and the 2x speed on, so play can continue from the same state.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false);
  EXPECT_TRUE(host.HasLog("Continue popup, unlock offer: true"));  // the template has a locked slot
  EXPECT_TRUE(controller->Level()->IsValid());
  EXPECT_EQ(controller->LevelTimeScale(), 2.f);
  EXPECT_EQ(UserData::CurrentLevel(), 3);
}

TEST_F(GameControllerTest, BoostersStartForEveryPaymentButOnlyPaidUsesCount) {
  UseCatalogue({{"Level_01", Template("Level_01")}});
  BuildWorld();
  // "@missing" matches no id and leaves the second booster entry empty, the place that belongs to
  // SORT. Start is not used here because the controller needs this booster list.
  auto* go = Spawn(R"({"name": "GameController",
      "components": [{"type": "GameController", "fields": {"_boosters": ["@slip", "@missing", "@sniper", "@freeze"]}}],
      "children": [{"name": "Slip", "id": "slip", "components": [{"type": "RecordingBooster"}]},
                   {"name": "Sniper", "id": "sniper", "components": [{"type": "RecordingBooster"}]},
                   {"name": "Freeze", "id": "freeze", "components": [{"type": "RecordingBooster"}]}]})");
  controller = go->GetComponent<GameController>();
  ASSERT_TRUE(WaitForLevel());
  // Takes the child index, not the tool type: the missing booster has no child, so SNIPER is child
  // 1 and FREEZE child 2.
  auto boosterAt = [go](int index) {
    return go->transform()->GetChild(index)->gameObject()->GetComponent<RecordingBooster>();
  };
  LevelStatistics* stats = controller->Level()->LevelStatistics();

  struct Case {
    Configs::TYPE_TOOL type;
    int payment;
    float duration;
    int boosterUsed;
  };
  // Payment -1 starts the booster without counting, while 0, 1, 2 and 3 each add one. SORT counts
  // as the fourth use even though it has no object to start.
  const Case cases[] = {
      {Configs::TYPE_TOOL::FREEZE, -1, 3.f, 0}, {Configs::TYPE_TOOL::SLIP, 0, 0.f, 1},
      {Configs::TYPE_TOOL::SNIPER, 2, 0.f, 2},  {Configs::TYPE_TOOL::SLIP, 3, 0.f, 3},
      {Configs::TYPE_TOOL::SORT, 1, 0.f, 4},
  };
  for (const Case& c : cases) {
    controller->UseTool(c.type, c.payment, c.duration);
    EXPECT_EQ(stats->BoosterUsed(), c.boosterUsed) << Configs::ToString(c.type) << " " << c.payment;
  }
  EXPECT_EQ(boosterAt(2)->starts, (std::vector<float>{3.f}));
  EXPECT_EQ(boosterAt(0)->starts, (std::vector<float>{0.f, 0.f}));
  EXPECT_EQ(boosterAt(1)->starts, (std::vector<float>{0.f}));
  EXPECT_TRUE(host.HasLog("No booster object for SORT"));
}

TEST_F(GameControllerTest, TheLevelSpeedIsAnnouncedAndTheTapGateFollowsTheToggle) {
  Start(3, {"Level_03"});
  ASSERT_TRUE(WaitForLevel());
  int announced = 0;
  EventManager::OnUpdateLevelTimeScale.Add({this, 1}, [&announced] { ++announced; });
  controller->UpdateLevelTimeScale(2.f);
  EXPECT_EQ(controller->LevelTimeScale(), 2.f);
  EXPECT_EQ(announced, 1);
  // Closes the gate so that the reload has to reopen it; the speed set above, by contrast, must
  // survive the same reload.
  controller->ToggleInteractBox(false);
  EXPECT_FALSE(controller->EnableInteractBox());
  controller->LoadLevel(Configs::LOAD_TYPE::RELOAD);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_TRUE(controller->EnableInteractBox());
  EXPECT_EQ(controller->LevelTimeScale(), 2.f);  // kept across loads in place
}

// Set-up step 5: a phase-0 level starts the tap guide, which holds taps until its overlay is in,
// then freezes the dragons until every tutorial box has been sent.
TEST_F(GameControllerTest, ATapGuideLevelWaitsForItsTutorialBoxes) {
  FixtureLevel fixture = FixtureLevel::Of({{"first", "SMALL_4", 0, true}, {"second", "SMALL_4", 1, true}, {"other"}});
  fixture.tutorialPhase = 0;
  fixture.tutorialBoxes = {"first", "second"};
  // Step 0 runs the guide to its end, and step 2 stands for a player who has already done it. The
  // second round breaks out before the manual TearDown, because gtest cleans up after it.
  for (int savedStep : {0, 2}) {
    UseCatalogue({{"Level_01", fixture.Json("Level_01")}});
    UserData::SetTutorialStep(savedStep);
    BuildWorld();
    // Spawned before the controller so that the level's set-up finds a guide to start. The hand
    // begins inactive.
    auto* tutorial = Spawn(R"({"name": "Tutorial", "components": [{"type": "Tutorial", "fields": {"_hand": "@hand"}}],
                              "children": [{"name": "Hand", "id": "hand", "active": false}]})")
                         ->GetComponent<Tutorial>();
    controller = SpawnController();
    ASSERT_TRUE(WaitForLevel());
    LevelController* level = controller->Level();
    Dragon* dragon = Dragons(*level).front();
    if (savedStep == 2) {
      EXPECT_FALSE(tutorial->IsShowing());
      EXPECT_TRUE(controller->EnableInteractBox());
      break;
    }
    EXPECT_TRUE(tutorial->IsShowing());
    EXPECT_FALSE(controller->EnableInteractBox());
    // After 3.2 s the overlay is in: taps open while the dragon stays frozen, and the hand points
    // at the first tutorial box.
    host.Advance(3.2f);
    EXPECT_TRUE(controller->EnableInteractBox());
    EXPECT_TRUE(dragon->IsFreeze());
    const engine::Transform* hand = tutorial->transform()->GetChild(0);
    EXPECT_EQ(hand->Position(), Box(*level, "first")->transform()->Position());

    Box(*level, "first")->OnClick();
    // One frame after each click the guide moves on: from "first" to "second", and then to its
    // end. The third box, "other", is not a tutorial box, so the guide doesn't wait for it.
    host.Step();
    EXPECT_EQ(hand->Position(), Box(*level, "second")->transform()->Position());
    EXPECT_TRUE(dragon->IsFreeze());
    Box(*level, "second")->OnClick();
    host.Step();
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_FALSE(dragon->IsFreeze());
    EXPECT_FALSE(hand->gameObject()->ActiveSelf());
    TearDown();
    SetUp();
  }
}

// Every shipped level can be won by sending the right boxes, and is lost when nothing is sent.
TEST_F(GameControllerTest, ShippedLevelsAreWonByCarefulPlayAndLostWhenLeftAlone) {
  // Registration is kept to one per process, since another test may have added the same name to
  // the shared table.
  if (!engine::AuthoredCalls::Has("AmmoBox.OnClick"))
    engine::AuthoredCalls::Register<AmmoBox>("AmmoBox.OnClick", &AmmoBox::OnClick);
  BuildWorld();
  // Marks the guide as done, so that it neither freezes the dragons nor holds back taps in the
  // early levels.
  UserData::SetTutorialStep(2);
  int wins = 0;
  int losses = 0;
  EventManager::OnWinLose.Add({this, 1}, [&](bool isWin) { ++(isWin ? wins : losses); });
  struct Case {
    int level;
    bool play;
  };
  const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {1, false}, {5, false}};
  for (const Case c : cases) {
    // A fixed seed for each level, such as 1 * 31 + 7 = 38, makes every run play out the same way,
    // so a failure can be repeated.
    engine::Random::InitState(static_cast<std::uint32_t>(c.level * 31 + 7));
    UserData::SetCurrentLevel(c.level);
    wins = losses = 0;
    // The first case spawns the controller, which loads the saved level by itself. Later cases
    // reuse it, and the retry loads whichever level was saved just above.
    if (!controller) {
      controller = SpawnController();
    } else {
      controller->LoadLevel(Configs::LOAD_TYPE::RETRY);
    }
    ASSERT_TRUE(WaitForLevel()) << c.level;
    gameplay_test::LevelBot bot;
    // 30 * 200 frames of 1/30 s give each level at most 200 s of game time. The loop ends at the
    // first win or loss, and a level that reaches neither fails the counts below instead of
    // hanging.
    for (int frame = 0; frame < 30 * 200 && wins + losses == 0; ++frame) {
      if (c.play) bot.Tick();
      host.Step(1, 1.f / 30.f);
    }
    EXPECT_EQ(wins, c.play ? 1 : 0) << "level " << c.level;
    EXPECT_EQ(losses, c.play ? 0 : 1) << "level " << c.level;
  }
}

}  // namespace
