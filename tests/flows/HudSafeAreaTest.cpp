/*
 * Starts a level at a fixed screen size, brings the HUD elements into view, and compares each
 * one's drawn rectangle with the named area that HudSafeArea.json reserves for it. A table in the
 * test links area names to scene objects, so a rectangle added to or renamed in the file needs the
 * same change there.
 */
#include <map>
#include <string>
#include <vector>

#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/HudSafeArea.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/FrameBooster.h"
#include "tests/flows/ScreenRects.h"
#include "tests/support/FlowFixture.h"

namespace {

using Frame = Configs::TIME_BOOSTER_DISPAY_TIME;

class HudSafeAreaTest : public FlowFixture {
 protected:
  void PrepareDataDir() override { WriteDataFile("remote_config.json", "{}"); }

  // The level and tutorial step are set before any frame is run here, and play is clicked only
  // once the home UI exists. A failed ASSERT leaves this helper alone, not the calling test, which
  // is why the test checks GameUI itself before using it.
  void EnterLevel(int level) {
    UserData::SetCurrentLevel(level);
    UserData::SetTutorialStep(2);
    ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
    Step(2);
    HomeUI::Instance()->OnClickPlay();
    ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && UIManager::Instance()->IsDoneLoad(); }, 10.f));
    Step(90);
  }

  // Several objects may share the root's name, so the search goes on until one of them has the
  // path; a miss leaves null, which the callers assert on.
  static engine::GameObject* Below(const std::string& root, const std::string& path) {
    engine::Transform* found = nullptr;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->Name() == root && (found = t->Find(path))) break;
    return found ? found->gameObject() : nullptr;
  }
};

// The file is what the level validator keeps templates out of, so it must hold every HUD element
// where the level draws it, with every countdown frame running and the tutorial's text shown.
TEST_F(HudSafeAreaTest, EveryRectHoldsTheHudElementsItNames) {
  // Set before the level is entered, so the HUD is laid out for the size at which the rectangles
  // are compared.
  engine::Input::SetScreenSize({720, 1280});
  EnterLevel(5);
  GameUI* hud = GameUI::Instance();
  ASSERT_NE(hud, nullptr);
  for (Frame kind : {Frame::SNIPER, Frame::FREEZE, Frame::SLOW, Frame::FIRE_RATE}) hud->ShowBoosterTimeFrame(kind, 600);
  for (const char* path : {"TutorialCanvas/Text", "HUD/HudRoot/TestConfigWarning"}) {
    // Splits at the first slash only: "HUD/HudRoot/TestConfigWarning" becomes root "HUD" and path
    // "HudRoot/TestConfigWarning".
    const std::size_t slash = std::string(path).find('/');
    engine::GameObject* object = Below(std::string(path).substr(0, slash), std::string(path).substr(slash + 1));
    ASSERT_NE(object, nullptr) << path;
    object->SetActive(true);
  }
  Step(30);  // the frames have slid in
  MaybeScreenshot("hud_safe_area");

  std::vector<engine::GameObject*> frames;
  // An empty reference is kept as null, so the loop below can report it by area name and index.
  for (const auto& ref : hud->FrameBoosterList()) frames.push_back(ref ? ref->gameObject() : nullptr);
  ASSERT_EQ(frames.size(), 4u);
  std::map<std::string, std::vector<engine::GameObject*>> named = {
      {"PauseReplay", {Below("HudRoot", "PauseButton"), Below("HudRoot", "ReplayButton")}},
      {"TopBar",
       {Below("HudRoot", "LevelPill"), Below("TopBars", "CoinBar/CoinCounter"),
        Below("TopBars", "CoinBar/CoinCounter/Icon")}},
      {"SpeedSwitch", {Below("HudRoot", "SpeedButton")}},
      {"LevelInfo", {Below("HudRoot", "MapName"), Below("HudRoot", "TestConfigWarning")}},
      {"CountdownFrames", frames},
      {"TutorialText", {Below("TutorialCanvas", "Text")}},
      {"BoosterRow", {Below("HudRoot", "BoosterBar")}},
  };
  for (const char* button : {"Slip", "Sort", "Sniper", "Freeze"}) {
    // The badge is listed apart from its button because the button's rectangle does not account
    // for a child drawn past its edge. With the bar itself, BoosterRow ends up with 1 + 4 * 2 = 9
    // elements.
    named["BoosterRow"].push_back(Below("BoosterBar", button));
    named["BoosterRow"].push_back(Below("BoosterBar", std::string(button) + "/Badge"));
  }

  const auto rects = HudSafeArea::Load(std::string(DC_ASSETS_DIR) + "/data/HudSafeArea.json");
  ASSERT_EQ(rects.size(), named.size()) << "every rectangle of the file is checked here, and only those";
  for (const HudRect& area : rects) {
    const auto it = named.find(area.name);
    ASSERT_NE(it, named.end()) << area.name << " names no HUD element this test knows";
    const engine::Rect bounds{area.x, area.y, area.width, area.height};
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      engine::GameObject* element = it->second[i];
      // A null element stops the test because the next line dereferences it; a hidden or
      // overflowing one is only recorded, so a single run can list several misplaced elements.
      ASSERT_NE(element, nullptr) << area.name << " element " << i << " is missing from the level scene";
      EXPECT_TRUE(element->ActiveInHierarchy()) << area.name << ": " << element->Name() << " is not shown";
      const auto drawn = ScreenRect(element);
      ASSERT_TRUE(drawn.has_value()) << element->Name();
      EXPECT_TRUE(Contains(bounds, *drawn))
          << area.name << " " << Describe(bounds) << " does not hold " << element->Name() << " " << Describe(*drawn);
    }
  }
}

}  // namespace
