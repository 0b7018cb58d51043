/*
 * Tests UIManager as a whole: popups, toasts, fly items, top bars and the alternative offer. Most
 * tests build the root with MakeUi, call one show operation, then inspect the children of the
 * popup or overlay canvas and advance time to see them close, return to a pool or vanish. Two
 * tests skip the manager and compare the popup templates on disk with the expected pause flags and
 * with PopupTable. Popups are created on first show and reused afterwards, so order within a test
 * often matters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/RatingPopup.h"
#include "game/ui/Popups/ReplayPopup.h"
#include "game/ui/Popups/ShopPopup.h"
#include "game/ui/Popups/WinPopup.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/ui/UIElement/Toast.h"
#include "tests/game/ui/UIFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using FLY = Configs::FLY_ITEM_TYPE;

class UIManagerTest : public UIFixture {
 protected:
  static std::vector<engine::GameObject*> Toasts() { return Children("OverlayCanvas"); }
  // A toast already marked for destruction can still be a child of the canvas, so it is left out
  // of the count. FlyHolder is a child there too, which is why the Toast component is checked.
  static int ToastCount() {
    int n = 0;
    for (auto* o : Toasts()) n += o->GetComponent<Toast>() && !o->IsDestroying() ? 1 : 0;
    return n;
  }
  static std::vector<engine::GameObject*> FlyItems() {
    std::vector<engine::GameObject*> out;
    for (auto* o : Children("OverlayCanvas/FlyHolder"))
      if (o->GetComponent<FlyItem>()) out.push_back(o);
    return out;
  }
  // Counts whatever in the holder is not a fly item. This holds only as long as icons and coin
  // particles are the only things put there.
  static int Particles() { return static_cast<int>(Children("OverlayCanvas/FlyHolder").size() - FlyItems().size()); }
  // A closed offer stays under the canvas for reuse, so finding the object is not enough and its
  // active flag decides.
  static bool AltOfferShown() {
    engine::GameObject* go = Child(Singleton<UIManager>::Instance()->gameObject(), "PopupCanvas/RewardAltOfferPopup");
    return go && go->ActiveSelf();
  }
};

TEST_F(UIManagerTest, EveryShowOperationOpensItsPackagedPopupOnceAndReusesIt) {
  UIManager* ui = MakeUi();
  ASSERT_NE(ui, nullptr);
  struct Case {
    const char* name;
    void (*show)(UIManager&);
  };
  // The lambdas capture nothing, which lets them convert to plain function pointers. Arguments are
  // the simplest each operation takes, with null for the callbacks.
  const Case cases[] = {
      {"PausePopup", [](UIManager& u) { u.ShowPausePopup(); }},
      {"ReplayPopup", [](UIManager& u) { u.ShowReplayPopup(); }},
      {"GiveUpPopup", [](UIManager& u) { u.ShowGiveUpPopup(nullptr); }},
      {"ContinuePopup", [](UIManager& u) { u.ShowContinuePopup(true); }},
      {"WinPopup", [](UIManager& u) { u.ShowWinPopup(); }},
      {"LosePopup", [](UIManager& u) { u.ShowLosePopup(); }},
      {"SettingPopup", [](UIManager& u) { u.ShowSettingPopup(); }},
      {"RatingPopup", [](UIManager& u) { u.ShowRatingPopup(); }},
      {"RefillPopup", [](UIManager& u) { u.ShowRefillPopup(); }},
      {"GetMoreBoosterPopup", [](UIManager& u) { u.ShowGetMoreBoosterPopup(Configs::TYPE_TOOL::SORT); }},
      {"UnlockSlotPopup", [](UIManager& u) { u.ShowUnlockSlot(nullptr); }},
      {"RewardAltOfferPopup", [](UIManager& u) { u.ShowRewardAltOfferPopup(nullptr); }},
      {"DailyRewardPopup", [](UIManager& u) { u.ShowDailyRewardPopup(); }},
      {"UpgradePopup", [](UIManager& u) { u.ShowUpgradePopup(); }},
      {"ShopPopup", [](UIManager& u) { u.ShowShopPopup(true); }},
      {"PrincessPassIntroPopup", [](UIManager& u) { u.ShowPrincessPassIntroPopup(); }},
      {"PrincessPassPopup", [](UIManager& u) { u.ShowPrincessPassPopup(); }},
      {"PrincessPassPurchasePopup", [](UIManager& u) { u.ShowPrincessPassPurchasePopup(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(*ui);
    engine::GameObject* popup = Child(ui->gameObject(), std::string("PopupCanvas/") + c.name);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(ui->IsShowPopup());
    // Long enough for the opening to finish; clicks are expected to be allowed only from then on.
    host.Advance(0.6f);
    EXPECT_TRUE(popup->GetComponent<Popup>()->IsAllowClick()) << "every show starts an opening";
    popup->GetComponent<Popup>()->OnClose();
    host.Advance(0.35f);
    // The second show must find the same object under the same name. After the first round the
    // canvas holds several popups, and the shown one has to move to the last place to be drawn
    // over them.
    c.show(*ui);
    EXPECT_EQ(Child(ui->gameObject(), std::string("PopupCanvas/") + c.name), popup);
    EXPECT_EQ(Children("PopupCanvas").back(), popup) << "shown in front of the others";
    host.Advance(0.6f);
    popup->GetComponent<Popup>()->OnClose();
    host.Advance(0.35f);
  }
  // Several of the popups above pause the game. A pause left unbalanced by any of the two shows
  // and closes would leave the count above zero or the scale below 1.
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(ui->TimeScaleCount(), 0);

  // Kept out of the table because its parent is the overlay canvas, so the path used in the loop
  // would not find it.
  ui->ShowOpenChestPopup({}, 1);
  EXPECT_NE(Child(ui->gameObject(), "OverlayCanvas/OpenChestPopup"), nullptr) << "the chest opens on the overlay";
  EXPECT_EQ(ui->WinGamePopup(), Child(ui->gameObject(), "PopupCanvas/WinPopup")->GetComponent<WinPopup>());
}

// The flags are read from the loaded templates alone, with no UI root, so a wrong setting is
// reported by name here and not as a stuck time scale elsewhere.
TEST_F(UIManagerTest, PopupsOverLivePlayPauseAndTheOthersLeaveTheGameRunning) {
  const std::pair<const char*, bool> templates[] = {
      {"ContinuePopup", true},
      {"PausePopup", true},
      {"ReplayPopup", true},
      {"GiveUpPopup", true},
      {"GetMoreBoosterPopup", true},
      {"UnlockSlotPopup", true},
      {"RewardAltOfferPopup", true},
      {"RefillPopup", true},
      {"SettingPopup", true},
      {"WinPopup", false},
      {"LosePopup", false},
      {"DailyRewardPopup", false},
      {"OpenChestPopup", false},
      {"PrincessPassPopup", false},
      {"PrincessPassIntroPopup", false},
      {"PrincessPassPurchasePopup", false},
      {"RatingPopup", false},
      {"ShopPopup", false},
      {"UpgradePopup", false},
  };
  for (const auto& [name, pauses] : templates) {
    SCOPED_TRACE(name);
    const Popup* popup = engine::Resources::Load<Popup>(std::string("Popups/") + name);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IsPause(), pauses);
    EXPECT_FALSE(popup->IsDelayShow());
  }
}

TEST_F(UIManagerTest, EveryTablePopupHasATemplateOfItsOwnClassThatAgreesWithItsRow) {
  const auto& rows = PopupTable::All();
  ASSERT_FALSE(rows.empty());
  std::set<std::string> names;
  for (const PopupEntry* row : rows) {
    SCOPED_TRACE(row->Name());
    EXPECT_TRUE(names.insert(row->Name()).second) << "two rows under one component name";
    // Looking a row up by its class must lead back to the very same row. If two rows shared a
    // class, one of them would fail this.
    EXPECT_EQ(PopupTable::Find(row->Type()), row) << "one row per class";
    engine::GameObject* original = engine::Resources::LoadTemplate(row->Resource());
    ASSERT_NE(original, nullptr);
    const Popup* root = row->RootPopup(*original);
    ASSERT_NE(root, nullptr);
    // The typeid of a dereferenced polymorphic object gives its dynamic class, so a template
    // holding a subclass, or a plain Popup, does not pass.
    EXPECT_EQ(std::type_index(typeid(*root)), row->Type()) << "the root is the class itself, not a subclass";
    // The row decides the pause; a template that still authors one must not say otherwise.
    const auto json = engine::Resources::LoadJson(row->Resource());
    ASSERT_TRUE(json.has_value());
    for (const auto& component : json->value("components", engine::Json::array())) {
      if (component.value("type", "") != row->Name()) continue;
      const auto fields = component.value("fields", engine::Json::object());
      // A template without the field passes, since the row alone then settles the pause.
      if (fields.contains("_isPause")) {
        EXPECT_EQ(fields["_isPause"].get<bool>(), row->Info().pauses);
      }
    }
  }
}

TEST_F(UIManagerTest, TheTypedShowReturnsItsClassAndForgetsAPopupOnceItIsDestroyed) {
  UIManager* ui = MakeUi();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->Cached<RatingPopup>(), nullptr) << "nothing before the first show";

  RatingPopup* first = ui->Show<RatingPopup>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, Child(ui->gameObject(), "PopupCanvas/RatingPopup")->GetComponent<RatingPopup>());
  EXPECT_EQ(ui->Cached<RatingPopup>(), first);
  EXPECT_EQ(ui->Cached<ShopPopup>(), nullptr) << "each class has its own entry";
  // Copied before the destruction, because the pointer must not be followed afterwards. Ids are
  // compared below since a new object could be given the old address.
  const engine::ObjectId firstId = first->Id();

  engine::Object::Destroy(first->gameObject());
  // The destruction takes effect within the frame, so the cache is asked after it.
  host.Step();
  EXPECT_EQ(ui->Cached<RatingPopup>(), nullptr) << "the cache holds a weak handle";

  RatingPopup* second = ui->Show<RatingPopup>();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Id(), firstId) << "a destroyed popup is created again";
  // The destroyed popup has left the canvas, so the new one is its only child.
  EXPECT_EQ(Children("PopupCanvas").size(), 1u);
  EXPECT_EQ(ui->Show<RatingPopup>(), second);
}

TEST_F(UIManagerTest, AMissingOrWrongPopupTemplateIsLoggedAndShowsNothing) {
  const testsupport::TempFolder dir("dc-popups");
  const auto popups = dir / "Resources" / "Popups";
  std::filesystem::create_directories(popups);
  // The UI root's JSON names toast, fly item and particle prefabs, which are looked up under the
  // new root and so must exist there too.
  std::filesystem::copy(std::string(DC_ASSETS_DIR) + "/prefabs", dir / "prefabs",
                        std::filesystem::copy_options::recursive);
  // Three kinds of wrong root: no component at all, the base class, and another popup's class.
  // SettingPopup is given no file, which makes the fourth case.
  std::ofstream(popups / "PausePopup.json") << R"({"name": "PausePopup"})";
  std::ofstream(popups / "GiveUpPopup.json") << R"({"name": "GiveUpPopup", "components": [{"type": "Popup"}]})";
  // A pausing popup of another class: shown, it would stop the game and skip the replay's set-up.
  std::filesystem::copy_file(std::string(DC_ASSETS_DIR) + "/Resources/Popups/PausePopup.json",
                             popups / "ReplayPopup.json");
  engine::Resources::SetRoot(dir.Path());
  UIManager* ui = MakeUi();
  ASSERT_NE(ui, nullptr);

  struct Case {
    const char* name;
    void (*show)(UIManager&);
    const char* error;
  };
  const Case cases[] = {
      {"missing", [](UIManager& u) { u.ShowSettingPopup(); }, "'Popups/SettingPopup' is missing"},
      {"no popup", [](UIManager& u) { u.ShowPausePopup(); },
       "'Popups/PausePopup' has no PausePopup at its root (it holds no popup)"},
      {"plain popup", [](UIManager& u) { u.ShowGiveUpPopup([] {}); },
       "'Popups/GiveUpPopup' has no GiveUpPopup at its root (it holds a plain Popup)"},
      {"another class", [](UIManager& u) { u.ShowReplayPopup(); },
       "'Popups/ReplayPopup' has no ReplayPopup at its root (it holds a PausePopup)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Logs add up across cases; clearing them ties the count of one to the show that follows.
    host.ClearLogs();
    c.show(*ui);
    ASSERT_EQ(host.CountLog(c.error), 1);
    for (const auto& line : host.Logs()) {
      if (line.text.find(c.error) != std::string::npos) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
      }
    }
    EXPECT_TRUE(Children("PopupCanvas").empty());
    // A popup rejected after it had been created or had paused the game would show up in one of
    // these three checks.
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(ui->IsShowPopup());
  }
  EXPECT_EQ(ui->Cached<ReplayPopup>(), nullptr);
}

TEST_F(UIManagerTest, ToastsAreGatedForSixTenthsOfASecondAndLiveTwoSecondsWhilePaused) {
  UIManager* ui = MakeUi();
  // Time is stopped after the root has had its first frame, so the rest of the test proves that
  // toasts run on real time.
  engine::Time::SetTimeScale(0.f);
  ui->ShowToast("Not Enough Coin!");
  ASSERT_EQ(ToastCount(), 1);
  Toast* toast = Toasts().back()->GetComponent<Toast>();
  EXPECT_EQ(toast->Duration(), 2.f);
  EXPECT_EQ(Toasts().back()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->GetText(),
            "Not Enough Coin!");
  host.Advance(0.5f);
  ui->ShowToast("No Ads Available!");
  EXPECT_EQ(ToastCount(), 1) << "a second toast within 0.6 s is dropped";
  host.Advance(0.15f);
  // At 0.65 s the gate is open again. The request dropped at 0.5 s did not restart it, or this
  // one, only 0.15 s later, would be refused as well.
  ui->ShowToast("No Ads Available!");
  EXPECT_EQ(ToastCount(), 2);
  host.Advance(1.3f);  // 1.95 s after the first
  EXPECT_EQ(ToastCount(), 2);
  host.Advance(0.1f);
  EXPECT_EQ(ToastCount(), 1) << "the first has gone after its 2 s, in real time";
  // Now at 2.75 s; the second toast, born at 0.65 s, was due to go at 2.65 s.
  host.Advance(0.7f);
  EXPECT_EQ(ToastCount(), 0);
}

TEST_F(UIManagerTest, FlyEffectFliesOneToTenIconsAndReusesThem) {
  UIManager* ui = MakeUi();
  struct Case {
    int asked, flown;
  };
  // The count is held to the range 1 to 10, so 0 and -4 give one icon and 20 gives ten. The cases
  // must not shrink: a request smaller than the pool would leave icons idle and break the zero
  // expected right after the show.
  for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{1, 1}, Case{5, 5}, Case{20, 10}}) {
    SCOPED_TRACE(c.asked);
    ui->ShowFlyItemEffect(FLY::HEART, {0, -2, 0}, c.asked);
    EXPECT_EQ(ActiveCount(FlyItems()), c.flown);
    EXPECT_EQ(ui->IdleFlyItems(), 0);
    host.Advance(1.6f);
    EXPECT_EQ(ActiveCount(FlyItems()), 0);
    EXPECT_EQ(ui->IdleFlyItems(), static_cast<int>(FlyItems().size()));
  }
  // Without reuse the five shows would have made 1 + 1 + 1 + 5 + 10 = 18 icons.
  EXPECT_EQ(FlyItems().size(), 10u) << "icons come back to the pool and are never destroyed";
}

TEST_F(UIManagerTest, FlyingCoinsFollowTheGameTimeAndOnlyASecondCoinBringsTheParticle) {
  UIManager* ui = MakeUi();
  const engine::Vector3 begin{1, -2, 0};
  ui->ShowFlyItemEffect(FLY::COIN, begin, 1);
  ASSERT_EQ(FlyItems().size(), 1u);
  EXPECT_NE(FlyItems()[0]->transform()->Position(), begin) << "a lone coin starts from a jittered point";
  EXPECT_EQ(Particles(), 0);
  // Lets the lone coin land and return to the pool. The next three coins then reuse it and add
  // two; were it left out, it would still lie at the icon and fail the distance check below.
  host.Advance(1.2f);

  ui->ShowFlyItemEffect(FLY::COIN, begin, 3);
  EXPECT_EQ(Particles(), 1);
  int exact = 0;
  for (auto* item : FlyItems()) {
    const engine::Vector3 p = item->transform()->Position();
    exact += p == begin ? 1 : 0;
    // The jitter stays within half a unit in x and y; the small extra allows for float rounding.
    EXPECT_LE((engine::Vector2{p.x - begin.x, p.y - begin.y}).Magnitude(), 0.5f + 1e-4f);
  }
  EXPECT_EQ(exact, 1) << "the second coin starts exactly at the start point";

  // Unlike toasts, coins obey the time scale: 2 s pass here, more than a whole flight takes, and
  // all three are still out.
  engine::Time::SetTimeScale(0.f);
  host.Advance(2.f);
  EXPECT_EQ(ActiveCount(FlyItems()), 3) << "the effect waits while the game is stopped";
  engine::Time::SetTimeScale(1.f);
  host.Advance(1.2f);
  EXPECT_EQ(ActiveCount(FlyItems()), 0);
  // CoinIcon's position in the fixture's JSON. Idle icons keep the place where they landed, so it
  // can be read after they are back in the pool.
  const engine::Vector3 destination{3, 6, 0};
  for (auto* item : FlyItems()) EXPECT_LT((item->transform()->Position() - destination).Magnitude(), 1e-3f);
  host.Advance(0.6f);
  EXPECT_EQ(Particles(), 0) << "the particle removes itself";
}

TEST_F(UIManagerTest, TopBarSelections) {
  UIManager* ui = MakeUi();
  // Writes the four bars as digits with bar 0 on the left, so "0011" means that bars 2 and 3 are
  // shown.
  auto shown = [&] {
    std::string s;
    for (int i = 0; i < 4; ++i) s += ui->TopBar(i)->ActiveSelf() ? '1' : '0';
    return s;
  };
  ui->ShowTopBar(3);
  EXPECT_EQ(shown(), "0001");
  ui->ShowTopBar(2, 3);
  EXPECT_EQ(shown(), "0011");
  // A bool means all the bars; read as index 1, it would give "0100".
  ui->ShowTopBar(true);
  EXPECT_EQ(shown(), "1111");
  ui->ShowTopBar(7);
  EXPECT_EQ(shown(), "0000") << "an index outside the bars hides them all";
  // The bars were all hidden by the call before, so the two seen now were turned on by the shop
  // itself.
  ui->ShowShopPopup(false);
  EXPECT_EQ(shown(), "0011");
}

TEST_F(UIManagerTest, AlternativeOfferOpensOnlyWhenSwitchedOnAndItsIntervalHasPassed) {
  struct Case {
    const char* name;
    int enabled;
    int interval;
    std::optional<int> closedSecondsAgo;
    std::string stored;
    bool opens;
  };
  // The limit is inclusive: with an interval of 180 s, a close 180 s ago lets the offer open and
  // one 179 s ago does not. An empty or unparsable stored time counts as never closed.
  const Case cases[] = {
      {"switched off", 0, 180, std::nullopt, "", false},       {"never closed", 1, 180, std::nullopt, "", true},
      {"exactly the interval", 1, 180, 180, "", true},         {"a second short", 1, 180, 179, "", false},
      {"unreadable time", 1, 180, std::nullopt, "soon", true},
  };
  UIManager* ui = MakeUi();
  // The start-up fetch copies the service's values over the stored ones; let it finish first.
  host.Advance(1.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& prefs = engine::PreferencesStore::Current();
    prefs.SetInt("enable_reward_alt_offer", c.enabled);
    prefs.SetInt("reward_alt_offer_interval", c.interval);
    std::string stored = c.stored;
    // Worked out from the clock right before the check, so the time advanced by earlier cases does
    // not shift the age.
    if (c.closedSecondsAgo) stored = engine::Clock::UtcNow().AddSeconds(-*c.closedSecondsAgo).Format();
    prefs.SetString(Configs::TIME_REWARD_ALT_OFFER, stored);
    ui->CheckRewardAltOfferPopup([] {});
    EXPECT_EQ(AltOfferShown(), c.opens);
    host.Advance(0.4f);
    engine::GameObject* offer = Child(ui->gameObject(), "PopupCanvas/RewardAltOfferPopup");
    // Null until a case has opened the offer for the first time. Closing it here keeps it from
    // counting as shown in the next case.
    if (offer) offer->GetComponent<Popup>()->OnClose();
    host.Advance(0.4f);
  }
}

}  // namespace
