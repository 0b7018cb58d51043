/*
 * Walks through the home screen, the level HUD, their popups and the first tutorial at several
 * phone sizes and runs the layout check on each. A test first writes a profile with extreme
 * values, brings up a screen, lets its animations run, then hands the current frame to the check.
 * Popups are switched off between looks so that one does not cover the next. Layout faults are
 * reported without stopping the test, so one run covers the remaining screens as well. The win
 * popup gets an extra check of its buttons against the ammo boxes.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/DataAssets/RewardData.h"
#include "game/gameplay/Booster/BoosterFreeze.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "tests/flows/LayoutCheck.h"
#include "tests/support/FlowFixture.h"

namespace {

using Reward = Configs::TYPE_REWARD;
using Frame = Configs::TIME_BOOSTER_DISPAY_TIME;

// One test parameter. The name goes into failure messages and screenshot names, while the width
// and height set the screen and form the test's suffix.
struct PhoneSize {
  const char* name;
  float width, height;
};

// Half a box's width on screen at the reference size, where a finger lands on it.
constexpr float kBoxReach = 40.f;

// Rectangles that do not meet give a negative width or height, and touching ones give zero, so a
// caller must test for sizes above zero. Spans 0 to 10 and 8 to 18 share a width of 2; spans 0 to
// 10 and 15 to 25 give -5.
engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The reference canvas, a tall phone (9:20) and a wide one (about 7:10).
constexpr PhoneSize kSizes[] = {{"720x1280", 720, 1280}, {"720x1600", 720, 1600}, {"900x1280", 900, 1280}};

// Every screen and popup a player can reach, in the states that stretch them most, looked at as
// drawn at each phone size.
class ScreenLayoutTest : public FlowFixture, public testing::WithParamInterface<PhoneSize> {
 protected:
  void PrepareDataDir() override { WriteDataFile("remote_config.json", "{}"); }

  void SetUp() override {
    // Images take their sprites' own sizes (SetNativeSize): the real sprites, not placeholders.
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    // Runs after the sprites are loaded, so that images the game builds from here on can take
    // their real sizes.
    FlowFixture::SetUp();
    engine::Input::SetScreenSize({GetParam().width, GetParam().height});
    // Pixels are drawn just for screenshots, at the phone's own size. The layout checks run with
    // or without them.
    if (ScreenshotDir())
      engine::Renderer::Get().SetBackend(engine::SoftwareRenderBackend::CreateOffscreen(
          static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)));
    ASSERT_NE(engine::Font::Get(true, 64), nullptr) << "texts are measured with the shipped font";
  }

  // Looks at the frame now on screen; `screen` names it in a failure.
  void Look(const std::string& screen) {
    // Gives changes made right before the call two frames to reach the layout that is checked.
    Step(2);
    const std::string name = fmt::format("{} at {}", screen, GetParam().name);
    // The faults of a screen are joined into one message, and EXPECT lets the test go on to its
    // next screen.
    const auto faults = check_.Faults(name);
    EXPECT_TRUE(faults.empty()) << LayoutCheck::Join(faults);
    MaybeScreenshot(fmt::format("layout_{}_{}", screen, GetParam().name));
  }

  void ReachHome() {
    ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
    // Home can exist before the UI manager has finished loading, and the popups are opened through
    // that manager, so it gets a wait of its own.
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance() && UIManager::Instance()->IsDoneLoad(); }, 5.f));
    Step(60);
  }

  // Opens a popup through `show`, looks at it once its opening ran, then closes every popup.
  void LookAtPopup(const std::string& screen, const std::function<void(UIManager&)>& show) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    show(*ui);
    Step(120);  // the opening has run
    Look(screen);
    CloseAll();
  }

  // Switches popups off directly, without their closing steps or animations, which is why the
  // manager's flag is cleared by hand below. Only popups placed directly under Popups or Overlay
  // are touched; one nested inside another object is left as it is.
  static void CloseAll() {
    for (Popup* popup : engine::FindObjectsOfType<Popup>())
      if (popup->gameObject()->ActiveInHierarchy() && popup->gameObject()->Parent() &&
          (popup->gameObject()->Parent()->Name() == "Popups" || popup->gameObject()->Parent()->Name() == "Overlay"))
        popup->gameObject()->SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->SetIsShowPopup(false);
  }

  // Looks for the name below an active root object. A missing root, a missing child and a hidden
  // child alike give false, so it can be polled while a scene is still being built.
  static bool Shown(const std::string& name, const std::string& under) {
    engine::GameObject* root = FindActive(under);
    engine::Transform* found = root ? root->transform()->Find(name) : nullptr;
    return found && found->gameObject()->ActiveInHierarchy();
  }

  // Counts from the engine's clock in UTC and returns formatted text, the form in which the
  // profile takes times. An argument of 3 * 86400 + 2 * 3600 is 266400 seconds, or 3 days and 2
  // hours ahead.
  static std::string FromNow(double seconds) { return engine::Clock::UtcNow().AddSeconds(seconds).Format(); }

  // Objects that lie over others on purpose, by name, each with its reason. Renaming such an
  // object in a scene means changing its entry here.
  LayoutCheck check_{{
      {"WarningFrame", "a hollow glow along the screen's edges"},
      {"Mask", "dims a claimed daily reward"},
      {"Check", "marks a claimed daily reward"},
      {"LockMask", "dims a pass cell the player cannot claim yet"},
  }};
};

TEST_P(ScreenLayoutTest, HomeAndItsPopups) {
  // Full counters and the longest heart countdown.
  UserData::SetCurrentLevel(200);
  UserData::SetTutorialStep(2);
  UserData::SetCoin(9999999);
  UserData::SetDragonOrb(9999999);
  UserData::SetIsInfinityHeart(true);
  UserData::SetHeartTime(FromNow(3 * 86400.0 + 2 * 3600.0));
  ReachHome();
  Look("HOME with infinite hearts");

  for (int claimed : {0, 4, 7}) {
    UserData::SetDailyRewardCount(claimed);
    UserData::SetTimeDailyReward("");
    LookAtPopup(fmt::format("daily reward, {} claimed", claimed), [](UIManager& ui) { ui.ShowDailyRewardPopup(); });
  }
  for (int level : {1, 30}) {
    UserData::SetPrincessLevel(level);
    LookAtPopup(fmt::format("upgrade at level {}", level), [](UIManager& ui) { ui.ShowUpgradePopup(); });
  }
  for (int tier : {1, 30}) {
    UserData::SetPrincessPassLevel(tier);
    LookAtPopup(fmt::format("pass at tier {}", tier), [](UIManager& ui) { ui.ShowPrincessPassPopup(); });
    // The last tiers, at the top of the list.
    LookAtPopup(fmt::format("pass at tier {}, top", tier), [](UIManager& ui) {
      // The scroll is set together with the show, before the wait in LookAtPopup, so the list has
      // come to rest when it is looked at.
      ui.ShowPrincessPassPopup();
      auto* pass = ui.PrincessPassPopup();
      if (engine::ScrollRect* list = pass ? pass->ScrollRect() : nullptr) list->SetNormalizedPosition({0.f, 1.f});
    });
  }
  LookAtPopup("pass intro", [](UIManager& ui) { ui.ShowPrincessPassIntroPopup(); });
  LookAtPopup("pass purchase", [](UIManager& ui) { ui.ShowPrincessPassPurchasePopup(); });
  LookAtPopup("ruby chest with five tokens", [](UIManager& ui) {
    ui.ShowOpenChestPopup({{Reward::COIN, 9999},
                           {Reward::FREE_HEART_TIME, 2},
                           {Reward::TOOL_SLIP, 1},
                           {Reward::TOOL_SORT, 1},
                           {Reward::TOOL_SNIPER, 1}},
                          static_cast<int>(Configs::CHEST_TIERS::RUBY));
  });
  // Shown by hand this time, because LookAtPopup would close the chest before its open button
  // could be pressed.
  UIManager::Instance()->ShowOpenChestPopup({{Reward::COIN, 9999},
                                             {Reward::FREE_HEART_TIME, 2},
                                             {Reward::TOOL_SLIP, 1},
                                             {Reward::TOOL_SORT, 1},
                                             {Reward::TOOL_SNIPER, 1}},
                                            static_cast<int>(Configs::CHEST_TIERS::RUBY));
  Step(120);
  engine::GameObject* open = FindActive("OpenButton");
  ASSERT_NE(open, nullptr);
  open->GetComponent<engine::Button>()->Press();
  Step(240);  // the lid opens and every token has popped out
  Look("ruby chest opened");
  CloseAll();
  LookAtPopup("shop, coins", [](UIManager& ui) { ui.ShowShopPopup(true); });
  LookAtPopup("shop, boosters", [](UIManager& ui) { ui.ShowShopPopup(false); });
  LookAtPopup("settings", [](UIManager& ui) { ui.ShowSettingPopup(); });
  LookAtPopup("rating", [](UIManager& ui) { ui.ShowRatingPopup(); });

  UserData::SetIsInfinityHeart(false);
  UserData::SetHeartTime("");
  UserData::SetHeart(0);
  UserData::SetCoin(0);
  // The profile was changed while home was already showing, so the event is sent by hand to have
  // the heart display follow.
  EventManager::OnUpdateHeartFrame.Emit();
  Step(90);
  Look("HOME with no hearts and no coins");
  LookAtPopup("refill", [](UIManager& ui) { ui.ShowRefillPopup(); });
}

TEST_P(ScreenLayoutTest, LevelHudAndItsPopups) {
  UserData::SetCurrentLevel(200);
  UserData::SetTutorialStep(2);
  UserData::SetCoin(9999999);
  // The list holds pointers to static setters. They must share one signature, or the loop's type
  // cannot be deduced.
  for (auto set : {&UserData::SetSlipTool, &UserData::SetSortTool, &UserData::SetSniperTool, &UserData::SetFreezeTool})
    set(999);
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
  Step(2);
  HomeUI::Instance()->OnClickPlay();
  // The order of the two conditions matters: the manager is not asked until a level is running, so
  // the pointer is not followed while the scene is still changing.
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && UIManager::Instance()->IsDoneLoad(); }, 10.f));
  Step(90);
  // The dragon is held still because many hundreds of frames follow, and the level should not play
  // on under the popups.
  RunningLevel()->FreezeDragon(true, false);
  Look("level HUD");

  // Every countdown at once, the freeze's frost over the board among them.
  GameUI* hud = GameUI::Instance();
  ASSERT_NE(hud, nullptr);
  BoosterFreeze* freeze = engine::FindFirstObjectOfType<BoosterFreeze>();
  ASSERT_NE(freeze, nullptr);
  // The freeze has to last through the pause and replay popups below, so it is given far more time
  // than those frames take.
  freeze->StartBooster(600.f);
  for (Frame kind : {Frame::SNIPER, Frame::SLOW, Frame::FIRE_RATE}) hud->ShowBoosterTimeFrame(kind, 3599);
  Step(60);
  Look("level HUD during a freeze");
  hud->ShowHardLevelBanner();
  hud->ShowWarningFrame(true);
  Step(20);
  Look("level HUD with the hard-level banner and the danger frame");
  LookAtPopup("pause during a freeze", [](UIManager& ui) { ui.ShowPausePopup(); });
  LookAtPopup("replay during a freeze", [](UIManager& ui) { ui.ShowReplayPopup(); });
  LookAtPopup("give up", [](UIManager& ui) { ui.ShowGiveUpPopup([] {}); });
  for (Configs::TYPE_TOOL tool :
       {Configs::TYPE_TOOL::SLIP, Configs::TYPE_TOOL::SORT, Configs::TYPE_TOOL::SNIPER, Configs::TYPE_TOOL::FREEZE})
    LookAtPopup(fmt::format("more boosters {}", static_cast<int>(tool)),
                [tool](UIManager& ui) { ui.ShowGetMoreBoosterPopup(tool); });
  for (bool unlock : {false, true})
    LookAtPopup(fmt::format("continue{}", unlock ? " with unlock" : ""),
                [unlock](UIManager& ui) { ui.ShowContinuePopup(unlock); });
  LookAtPopup("lose", [](UIManager& ui) { ui.ShowLosePopup(); });
  // The win comes while the player taps boxes: its buttons keep clear of them.
  UIManager::Instance()->ShowWinPopup();
  // The win popup stays open after its look, as the button positions are read from it next.
  Step(120);
  Look("win");
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  for (const char* name : {"Claim", "ClaimX2"}) {
    engine::GameObject* button = FindActive(name);
    // A claim button that is not showing in this state has no place on screen to compare, so it is
    // passed over.
    if (!button) continue;
    const auto drawn = ScreenRect(button);
    ASSERT_TRUE(drawn.has_value());
    for (AmmoBox* box : engine::FindObjectsOfType<AmmoBox>()) {
      const engine::Vector3 at = camera->WorldToScreenPoint(box->transform()->Position());
      // A square around the box's centre: a box at (360, 900) reaches from (320, 860) to (400,
      // 940). A button drawn at (300, 930) with size 200x60 would share 80x10 pixels with it and
      // fail.
      const engine::Rect reach{at.x - kBoxReach, at.y - kBoxReach, 2 * kBoxReach, 2 * kBoxReach};
      const engine::Rect shared = Intersection(reach, *drawn);
      // One size at or below zero is enough to keep the two apart, so edges that just touch are
      // accepted.
      EXPECT_TRUE(shared.width <= 0.f || shared.height <= 0.f)
          << GetParam().name << ": " << name << " " << Describe(*drawn) << " lies over the box at " << Describe(reach);
    }
  }
  CloseAll();
}

TEST_P(ScreenLayoutTest, FirstLevelWithItsTutorial) {
  // A first start goes straight into level 1, where the tutorial points at the boxes.
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && UIManager::Instance()->IsDoneLoad(); }, 10.f));
  // An active canvas is not enough: the text under it must show as well before the layout is worth
  // checking.
  ASSERT_TRUE(RunUntil([this] { return FindActive("TutorialCanvas") && Shown("Text", "TutorialCanvas"); }, 5.f))
      << "the tutorial's text never showed";
  Step(30);
  Look("first level tutorial");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayoutTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<PhoneSize>& size) {
                           // Test names may not hold spaces or punctuation, so the suffix is built
                           // from whole numbers, such as 720x1280. Each size must give a different
                           // suffix.
                           return fmt::format("{}x{}", static_cast<int>(size.param.width),
                                              static_cast<int>(size.param.height));
                         });

}  // namespace
