/*
 * Walks through ways of closing the popups that hide home screen bars and checks that the bars
 * return afterwards. Each entry of the table names how to show the popups and which buttons to
 * press in turn, and one loop launches a world, compares the bars before, during and after, and
 * reports failures under the entry's name. Steps run in order, as a later popup may appear only
 * through an earlier press.
 */
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "game/ui/Popups/Popup.h"
#include "tests/game/ui/PopupWorld.h"

namespace popuptest {
namespace {

// HOME's four top bars (settings, orbs, hearts, coins) around the popups that hide some of them.
class TopBarsTest : public PopupWorld {
 protected:
  // A missing bar counts as hidden, so the result has four entries in either case and can be
  // compared whole.
  static std::vector<bool> Bars() {
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(UI()->TopBar(i) && UI()->TopBar(i)->ActiveSelf());
    return shown;
  }
  // Find also returns inactive objects, so a closed popup that still exists has to be filtered out
  // here.
  static engine::GameObject* Open(const std::string& name) {
    engine::GameObject* popup = Find(name);
    return popup && popup->ActiveSelf() ? popup : nullptr;
  }
};

struct Step {
  const char* popup;
  const char* button;  // null: the base close request (Popup.OnClose), as a plain X makes it
};

// The steps are the presses in order; the popup of each step has to be open when its turn comes. A
// plain function pointer is enough for show, because the lambdas below capture nothing.
struct WayOut {
  const char* name;
  void (*show)(UIManager&);
  std::vector<Step> steps;
};

TEST_F(TopBarsTest, EveryWayOutOfAPopupGivesBackTheBarsItHid) {
  const auto intro = [](UIManager& ui) { ui.ShowPrincessPassIntroPopup(); };
  const auto pass = [](UIManager& ui) { ui.ShowPrincessPassPopup(); };
  const auto passAndPurchase = [](UIManager& ui) {
    ui.ShowPrincessPassPopup();
    ui.ShowPrincessPassPurchasePopup();
  };
  const auto shop = [](UIManager& ui) { ui.ShowShopPopup(true); };
  const auto daily = [](UIManager& ui) { ui.ShowDailyRewardPopup(); };
  const auto upgrade = [](UIManager& ui) { ui.ShowUpgradePopup(); };
  const std::vector<WayOut> ways = {
      {"pass introduction, X", intro, {{"PrincessPassIntroPopup", "CloseButton"}}},
      {"pass introduction, view the pass, then its X",
       intro,
       {{"PrincessPassIntroPopup", "ViewPassButton"}, {"PrincessPassPopup", "CloseButton"}}},
      {"pass, X", pass, {{"PrincessPassPopup", "CloseButton"}}},
      {"pass, close request", pass, {{"PrincessPassPopup", nullptr}}},
      {"premium purchase, X, then the pass's X",
       passAndPurchase,
       {{"PrincessPassPurchasePopup", "CloseButton"}, {"PrincessPassPopup", "CloseButton"}}},
      {"premium purchase, buy, then the pass's X",
       passAndPurchase,
       {{"PrincessPassPurchasePopup", "BuyButton"}, {"PrincessPassPopup", "CloseButton"}}},
      {"shop, X", shop, {{"ShopPopup", "CloseButton"}}},
      {"shop, close request", shop, {{"ShopPopup", nullptr}}},
      {"daily reward, X", daily, {{"DailyRewardPopup", "CloseButton"}}},
      {"daily reward, claim", daily, {{"DailyRewardPopup", "ClaimButton"}}},
      {"daily reward, close request", daily, {{"DailyRewardPopup", nullptr}}},
      {"upgrades, X", upgrade, {{"UpgradePopup", "CloseButton"}}},
      {"upgrades, close request", upgrade, {{"UpgradePopup", nullptr}}},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    // All entries share one data folder, so coins and level are set again at every launch; the
    // coins cover the premium purchase.
    Launch([] {
      UserData::SetCoin(100000);
      UserData::SetCurrentLevel(8);
      // The home screen opens neither popup by itself here: each is opened by hand.
      UserData::SetUniqueKey("PrincessPassIntro");
      UserData::SetTimeNotifyDaily(engine::Clock::UtcNow().Date().Format());
    });
    const std::vector<bool> home = Bars();
    // With a bar already missing at the start, the final comparison could pass without all four
    // being given back.
    ASSERT_EQ(home, std::vector<bool>(4, true));
    way.show(*UI());
    Host().Advance(0.6f);
    EXPECT_NE(Bars(), home) << "the popup hides some bars";
    for (const Step& press : way.steps) {
      SCOPED_TRACE(press.button ? press.button : "close request");
      engine::GameObject* popup = Open(press.popup);
      ASSERT_NE(popup, nullptr) << press.popup;
      if (press.button) {
        ASSERT_TRUE(Press(press.button, popup));
      } else {
        // The base type finds whichever popup class sits on the object, so one line serves every
        // close request.
        popup->GetComponent<Popup>()->OnClose();
      }
      Host().Advance(3.f);  // a claim closes its popup 2 s later
    }
    // Checked once more after the last step, so a popup that closed early and came back later is
    // noticed too.
    for (const Step& press : way.steps) EXPECT_EQ(Open(press.popup), nullptr) << press.popup;
    EXPECT_EQ(Bars(), home);
  }
}

}  // namespace
}  // namespace popuptest
