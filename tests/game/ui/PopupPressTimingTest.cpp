/*
 * Presses all visible buttons of each listed popup at the wrong moments, while it opens and while
 * it closes, and requires that nothing changes. A State taken just before the presses is compared
 * with one taken just after; it holds the profile values, the shown popups and the counts of
 * resets, ad shows, toasts and pauses. Both tests walk the kPopups table on a single fixture, so
 * each round closes whatever is left and checks that the game runs at normal speed before the next
 * popup is shown.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/ui/UIElement/Toast.h"
#include "sdk/Mediation/MediationManager.h"
#include "tests/game/ui/UIFixture.h"
#include "tests/support/fakes/FakeAdMediation.h"

namespace {

using engine::AdFormat;
using VelmoraSDK::MediationManager;

// The profile values any popup button can change.
constexpr const char* kProfileKeys[] = {
    Configs::COIN,
    Configs::DRAGON_ORB,
    Configs::HEART,
    Configs::SLIP_TOOL,
    Configs::SORT_TOOL,
    Configs::SNIPER_TOOL,
    Configs::FREEZE_TOOL,
    Configs::INFINITY_HEART,
    Configs::IS_SOUND,
    Configs::IS_MUSIC,
    Configs::IS_VIBRATE,
    Configs::IS_RATED,
    Configs::PRINCESS_VIP_PASS,
    Configs::PRINCESS_PASS_LEVEL,
    Configs::DAILY_REWARD_COUNT,
    Configs::TIME_DAILY_REWARD,
    Configs::TIME_REWARD_ALT_OFFER,
    Configs::PRINCESS_LEVEL,
    Configs::CURRENT_LEVEL,
    Configs::HEART_TIME,
    Configs::TIMER_KEY,
};

// Every popup the UI root shows, each over a profile rich enough that any of its buttons would act.
class PopupPressTimingTest : public UIFixture {
 protected:
  // Compared field by field through the defaulted operator, so a new field takes part in both
  // tests as soon as Snapshot fills it.
  struct State {
    std::vector<std::string> profile;
    std::vector<std::string> shownPopups;
    int resets = 0;
    int adShows = 0;
    int toasts = 0;
    int timeScaleCount = 0;
    float timeScale = 1.f;
    bool operator==(const State&) const = default;
  };

  void SetUp() override {
    UIFixture::SetUp();
    ads_ = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    hub_ = engine::GameObject::Create("Ads")->AddComponent<MediationManager>();
    // The unit id comes from the hub, so the hub is created first; the ad is ready before the hub
    // initialises, so a button that asks for one could really show it.
    ads_->SetReady(AdFormat::Rewarded, hub_->REWARDED_ID().at(0), true);
    hub_->InitializeMediation();
    ui_ = MakeUi();
    ASSERT_NE(ui_, nullptr);
    EventManager::OnReset.Add({this, 1}, [this] { ++resets_; });
    UserData::SetCoin(100000);
    UserData::SetDragonOrb(100);
    UserData::SetHeart(3);
    UserData::SetCurrentLevel(7);
  }

  State Snapshot() const {
    State state;
    auto& store = engine::PreferencesStore::Current();
    // Each key is read as an integer, a float and a string, so the list need not say how a value
    // is stored. The defaults -1 and "-" stand for a missing value.
    for (const char* key : kProfileKeys)
      state.profile.push_back(
          fmt::format("{}={}/{}/{}", key, store.GetInt(key, -1), store.GetFloat(key, -1.f), store.GetString(key, "-")));
    // Both canvases are searched, so a press that opens a second popup or hides the current one
    // changes this list.
    for (const char* canvas : {"PopupCanvas", "OverlayCanvas"})
      for (engine::GameObject* child : Children(canvas))
        if (child->ActiveSelf() && child->GetComponent<Popup>()) state.shownPopups.push_back(child->Name());
    state.resets = resets_;
    state.adShows = ads_->Calls().Count("ShowAd");
    // A toast already being destroyed counts as 0; only live ones are added up.
    for (Toast* toast : engine::FindObjectsOfType<Toast>()) state.toasts += toast->IsDestroying() ? 0 : 1;
    // The count is kept beside the scale because a second pause on top of a first could leave the
    // scale at 0 and show only in the count.
    state.timeScaleCount = ui_->TimeScaleCount();
    state.timeScale = engine::Time::TimeScale();
    return state;
  }

  static Popup* Shown(const std::string& name) {
    // Matched by object name through the base class, so one lookup serves the whole table; hidden
    // popups with the right name are passed over.
    for (Popup* popup : engine::FindObjectsOfType<Popup>())
      if (popup->gameObject()->Name() == name && popup->gameObject()->ActiveSelf()) return popup;
    return nullptr;
  }

  // Every shown button of the popup, pressed as a finger would.
  static void PressEveryButton(Popup& popup) {
    // Hidden buttons are collected too, but each is checked when its turn comes, so a button that
    // an earlier press hid is not pressed.
    for (engine::Button* button : popup.gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (button->gameObject()->ActiveInHierarchy()) button->Press();
  }

  // The popup's X when it shows one, else the close request its own buttons make.
  static void CloseNormally(Popup& popup) {
    // The X has to exist, be visible and be interactable. If any of these fails, the popup is
    // asked to hide directly, so that popups without a usable X close as well.
    engine::Transform* x = popup.transform()->Find("Panel/Frame/CloseButton");
    auto* button = x ? x->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button && x->gameObject()->ActiveInHierarchy() && button->IsInteractable()) {
      button->Press();
    } else {
      popup.OnClickHide(false, nullptr);
    }
  }

  // Whatever the close led to (the lose popup after a declined revive) is closed too.
  void CloseTheRest() {
    for (const char* canvas : {"PopupCanvas", "OverlayCanvas"})
      for (engine::GameObject* child : Children(canvas))
        if (Popup* other = child->ActiveSelf() ? child->GetComponent<Popup>() : nullptr)
          other->OnClickHide(false, nullptr);
    // Lets these closes finish, so the next popup is not shown and recorded in the middle of them.
    host.Advance(0.5f);
  }

  engine::FakeAdMediation* ads_ = nullptr;
  MediationManager* hub_ = nullptr;
  UIManager* ui_ = nullptr;
  int resets_ = 0;
};

// The show call is a plain function pointer, so the table's lambdas cannot capture anything and
// carry their arguments written out.
struct Case {
  const char* name;
  void (*show)(UIManager&);
};

// Each name is both the trace label and the object name that Shown looks for, so it must match the
// popup's object exactly. The arguments give early presses something to reveal: the alternative
// offer's reward sets the coins to 0, which would show in the profile at once.
const Case kPopups[] = {
    {"PausePopup", [](UIManager& u) { u.ShowPausePopup(); }},
    {"ReplayPopup", [](UIManager& u) { u.ShowReplayPopup(); }},
    {"GiveUpPopup", [](UIManager& u) { u.ShowGiveUpPopup([] {}); }},
    {"ContinuePopup", [](UIManager& u) { u.ShowContinuePopup(true); }},
    {"WinPopup", [](UIManager& u) { u.ShowWinPopup(); }},
    {"LosePopup", [](UIManager& u) { u.ShowLosePopup(); }},
    {"SettingPopup", [](UIManager& u) { u.ShowSettingPopup(); }},
    {"RatingPopup", [](UIManager& u) { u.ShowRatingPopup(); }},
    {"RefillPopup", [](UIManager& u) { u.ShowRefillPopup(); }},
    {"GetMoreBoosterPopup", [](UIManager& u) { u.ShowGetMoreBoosterPopup(Configs::TYPE_TOOL::SORT); }},
    {"UnlockSlotPopup", [](UIManager& u) { u.ShowUnlockSlot(nullptr); }},
    {"RewardAltOfferPopup", [](UIManager& u) { u.ShowRewardAltOfferPopup([] { UserData::SetCoin(0); }); }},
    {"DailyRewardPopup", [](UIManager& u) { u.ShowDailyRewardPopup(); }},
    {"UpgradePopup", [](UIManager& u) { u.ShowUpgradePopup(); }},
    {"ShopPopup", [](UIManager& u) { u.ShowShopPopup(true); }},
    {"PrincessPassIntroPopup", [](UIManager& u) { u.ShowPrincessPassIntroPopup(); }},
    {"PrincessPassPopup", [](UIManager& u) { u.ShowPrincessPassPopup(); }},
    {"PrincessPassPurchasePopup", [](UIManager& u) { u.ShowPrincessPassPurchasePopup(); }},
    {"OpenChestPopup", [](UIManager& u) { u.ShowOpenChestPopup({RewardData(Configs::TYPE_REWARD::COIN, 50)}, 1); }},
};

TEST_F(PopupPressTimingTest, PressesDuringTheOpeningDoNothingAndThePopupStillCloses) {
  for (const Case& c : kPopups) {
    SCOPED_TRACE(c.name);
    c.show(*ui_);
    Popup* popup = Shown(c.name);
    ASSERT_NE(popup, nullptr);
    // Taken after the show, because showing has effects of its own: the win popup raises a reset
    // and the pause popup stops the game. Only what the presses add may count as a difference.
    const State opening = Snapshot();
    // The frame of the show, then one later in the opening: a toggle pressed twice would hide itself.
    for (int round = 0; round < 2; ++round) {
      PressEveryButton(*popup);
      EXPECT_EQ(Snapshot(), opening) << "no guard, charge or action from a press while the popup opens, round "
                                     << round;
      // With 0.1 s between the rounds, the second round of presses lands later in the same
      // opening.
      host.Advance(0.1f);
    }

    host.Advance(2.f);
    EXPECT_TRUE(popup->gameObject()->ActiveSelf()) << "still open after its opening";
    // The guard that swallowed the early presses must have lifted by now, or the popup could not
    // be used at all.
    EXPECT_TRUE(popup->IsAllowClick());
    if (popup->gameObject()->ActiveSelf()) CloseNormally(*popup);
    host.Advance(0.5f);
    EXPECT_FALSE(popup->gameObject()->ActiveSelf()) << "the popup closes normally afterwards";
    CloseTheRest();
    // A pause that was taken and not given back would leave the game stopped for the popups that
    // follow.
    EXPECT_EQ(ui_->TimeScaleCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  }
}

TEST_F(PopupPressTimingTest, PressesDuringTheCloseDoNothingAndTheCloseEnds) {
  for (const Case& c : kPopups) {
    SCOPED_TRACE(c.name);
    c.show(*ui_);
    host.Advance(2.f);
    Popup* popup = Shown(c.name);
    ASSERT_NE(popup, nullptr);
    CloseNormally(*popup);
    // One step moves past the frame of the close request. The snapshot then includes what closing
    // itself caused, such as the lose popup after a declined revive, while the popup is still on
    // its way out.
    host.Step();
    const State closing = Snapshot();
    PressEveryButton(*popup);
    EXPECT_EQ(Snapshot(), closing) << "no guard, charge or action from a press while the popup closes";
    host.Advance(0.5f);
    // The presses must not have cancelled or restarted the close: half a second later the popup is
    // hidden.
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    CloseTheRest();
    EXPECT_EQ(ui_->TimeScaleCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  }
}

}  // namespace
