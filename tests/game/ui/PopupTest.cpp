/*
 * Checks popup openings, closings and the pause count they hold on the UI manager, moving time
 * with the host's Advance instead of waiting. Popups come from two sources: MakePopup builds one
 * from the template above with chosen flags, and Shown finds those the UI manager itself opened.
 * MakeUi has to run before either helper, because both reach the canvas or parent through the
 * UIManager singleton. The tests share one rule: a close request counts only once the opening is
 * over, so they advance past the opening first.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/UIFixture.h"

namespace {

// One popup built straight from a template, outside the UI root's show table.
constexpr const char* kPopup = R"({
  "name": "TestPopup",
  "active": false,
  "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [5, 5], "offsetMax": [-5, -5] } },
                  { "type": "Popup", "fields": { "_mask": "@mask", "_panel": "@panel", "_targetScale": 0.8,
                                                 "_targetAlpha": 0.6, "_isPause": %PAUSE%, "_isDelayShow": %DELAY% } } ],
  "children": [
    { "name": "Mask", "id": "mask", "components": [ { "type": "RectTransform" }, { "type": "Image", "fields": { "color": "#10203000" } } ] },
    { "name": "Panel", "id": "panel", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ] }
  ]
})";

class PopupTest : public UIFixture {
 protected:
  // The placeholders stand bare in the template, so the text is valid JSON only after both are
  // replaced. The popup comes back inactive, as the template says, and the test activates it when
  // it wants the set-up to run. Null means the template did not parse.
  Popup* MakePopup(bool isPause, bool isDelayShow) {
    std::string json = kPopup;
    // 7 is the length of each placeholder, percent signs included.
    json.replace(json.find("%PAUSE%"), 7, isPause ? "true" : "false");
    json.replace(json.find("%DELAY%"), 7, isDelayShow ? "true" : "false");
    auto prefab = engine::Prefab::Parse(json, "test/Popup");
    return prefab ? engine::Instantiate<Popup>(*prefab, Singleton<UIManager>::Instance()->transform()) : nullptr;
  }
  // Looks the object up anew at each call, so a destroyed popup gives null. It does not check
  // whether the popup is active; tests ask ActiveSelf for that.
  static Popup* Shown(const std::string& name) {
    engine::GameObject* go = Child(Singleton<UIManager>::Instance()->gameObject(), "PopupCanvas/" + name);
    return go ? go->GetComponent<Popup>() : nullptr;
  }
};

TEST_F(PopupTest, StackedPausingPopupsRestartTheGameOnlyWhenTheLastOneCloses) {
  UIManager* ui = MakeUi();
  ASSERT_NE(ui, nullptr);
  ui->ShowPausePopup();
  Popup* pause = Shown("PausePopup");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  host.Advance(0.35f);
  ui->ShowSettingPopup();
  Popup* setting = Shown("SettingPopup");
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ(ui->TimeScaleCount(), 2);
  // The opening has to be over here: OnClose during an opening would be dropped and the count
  // would stay at 2.
  host.Advance(0.35f);
  EXPECT_TRUE(setting->IsAllowClick());
  EXPECT_NEAR(PanelScale(*setting), 1.f, 1e-4f) << "openings run in real time while the game is stopped";
  EXPECT_NEAR(MaskAlpha(*setting), 0.7f, 1e-4f);

  setting->OnClose();
  // The pause is given back at the close request, not when the animation ends. One of two holders
  // remains, so the time scale stays 0.
  EXPECT_EQ(ui->TimeScaleCount(), 1);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  host.Advance(0.32f);
  EXPECT_FALSE(setting->gameObject()->ActiveSelf()) << "the close ends in 0.3 s of real time";

  pause->OnClose();
  EXPECT_EQ(ui->TimeScaleCount(), 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  host.Advance(0.32f);
  EXPECT_FALSE(pause->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->IsShowPopup());
}

TEST_F(PopupTest, OnlyAPausingPopupThatIsNotDelayedStopsTheGame) {
  struct Case {
    bool isPause, isDelayShow;
    float scaleWhileOpen;
  };
  // Only the first case holds a pause; a delayed popup leaves the game running even when it is
  // marked as pausing.
  for (const Case c : {Case{true, false, 0.f}, Case{true, true, 1.f}, Case{false, false, 1.f}}) {
    SCOPED_TRACE(testing::Message() << "pause " << c.isPause << " delay " << c.isDelayShow);
    UIManager* ui = MakeUi();
    ASSERT_NE(ui, nullptr);
    Popup* popup = MakePopup(c.isPause, c.isDelayShow);
    ASSERT_NE(popup, nullptr);
    popup->gameObject()->SetActive(true);
    // The repeated activation must not take a second pause, or the single close below would leave
    // the count at 1 and the game stopped.
    popup->gameObject()->SetActive(true);
    popup->OnScaleIn(nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), c.scaleWhileOpen);
    EXPECT_EQ(ui->TimeScaleCount(), c.scaleWhileOpen == 0.f ? 1 : 0) << "activating twice counts once";
    // Outlasts the longest opening, the delayed scale-in of 1.5 s wait plus 0.55 s growth, about
    // 2.05 s. A shorter step would get the close request dropped.
    host.Advance(2.5f);
    popup->OnClickHide(false, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(ui->TimeScaleCount(), 0);
    host.World().DestroyAll();
    // The next case builds a new UI root; the SDK object the fixture made stays gone, as before.
    Singleton<UIManager>::ResetStaticsForTests();
  }
}

TEST_F(PopupTest, CloseRequestDuringTheOpeningIsDroppedWithItsCallback) {
  UIManager* ui = MakeUi();
  Popup* popup = MakePopup(true, false);
  popup->gameObject()->SetActive(true);
  popup->OnFadeIn(nullptr);
  // Lands inside the 0.3 s fade-in, while clicks are still refused.
  host.Advance(0.1f);
  bool called = false;
  popup->OnClickHide(true, [&] { called = true; });
  EXPECT_EQ(ui->TimeScaleCount(), 1);
  // Long enough for the fade-in to end and for a postponed close to run. The popup staying active
  // shows that the request was dropped rather than queued.
  host.Advance(1.f);
  EXPECT_TRUE(popup->gameObject()->ActiveSelf());
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
}

TEST_F(PopupTest, EachOpeningEndsAtItsOwnScaleAndTime) {
  struct Case {
    const char* name;
    void (*open)(Popup&);
    float endScale;
    float endTime;
    // The pop leaves the panel opaque from the start, while the other two fade it in from 0.
    float startAlpha;
  };
  const Case cases[] = {
      {"pop", [](Popup& p) { p.OnShow(); }, 0.8f, 0.4f, 1.f},
      {"scale-in", [](Popup& p) { p.OnScaleIn(nullptr); }, 1.f, 0.55f, 0.f},
      {"fade-in", [](Popup& p) { p.OnFadeIn(nullptr); }, 0.8f, 0.3f, 0.f},
  };
  MakeUi();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither pausing nor delayed, so the measured times are those of the opening alone.
    Popup* popup = MakePopup(false, false);
    popup->gameObject()->SetActive(true);
    c.open(*popup);
    EXPECT_FALSE(popup->IsAllowClick());
    EXPECT_EQ(PanelAlpha(*popup), c.startAlpha);
    EXPECT_EQ(MaskAlpha(*popup), 0.f);
    auto* rect = dynamic_cast<engine::RectTransform*>(popup->transform());
    // The template sets offsets of 5 and -5, so a zero here shows that they were overwritten.
    EXPECT_EQ(rect->OffsetMin(), (engine::Vector2{0, 0})) << "the rectangle covers its parent exactly";
    // Brackets the end time from both sides. For the pop, clicks are still refused at 0.35 s and
    // must be allowed at 0.42 s, given an end at 0.4 s.
    host.Advance(c.endTime - 0.05f);
    EXPECT_FALSE(popup->IsAllowClick());
    host.Advance(0.07f);
    EXPECT_TRUE(popup->IsAllowClick());
    EXPECT_NEAR(PanelScale(*popup), c.endScale, 1e-4f);
    EXPECT_NEAR(MaskAlpha(*popup), 0.6f, 1e-4f);
    EXPECT_NEAR(PanelAlpha(*popup), 1.f, 1e-4f);
    // The template's mask is #10203000: red 0x10 is 16 / 255, about 0.063, and must survive while
    // alpha goes from 0 to the 0.6 target.
    auto color = popup->Mask()->GetColor();
    EXPECT_NEAR(color.r, 0x10 / 255.f, 1e-3f) << "only the mask's alpha is animated";
  }
}

TEST_F(PopupTest, DelayedScaleInWaitsOneAndAHalfSecondsBeforeGrowing) {
  MakeUi();
  Popup* popup = MakePopup(true, true);
  popup->gameObject()->SetActive(true);
  bool done = false;
  popup->OnScaleIn([&] { done = true; });
  host.Advance(1.45f);
  EXPECT_NEAR(PanelScale(*popup), 0.001f, 1e-5f);
  // Now at 1.65 s, about 0.15 s into the growth: larger than the start but not finished.
  host.Advance(0.2f);
  EXPECT_GT(PanelScale(*popup), 0.001f);
  EXPECT_FALSE(done);
  // Reaches 2.15 s, past the 1.5 s wait plus 0.55 s of growth, so the callback has run.
  host.Advance(0.5f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(PanelScale(*popup), 1.f, 1e-4f);
}

TEST_F(PopupTest, ReopeningDuringTheCloseRunsOnlyTheSetUpAndTheCloseStillHides) {
  UIManager* ui = MakeUi();
  ui->ShowRatingPopup();
  Popup* rating = Shown("RatingPopup");
  ASSERT_NE(rating, nullptr);
  host.Advance(0.4f);
  rating->OnClose();
  host.Advance(0.1f);
  ui->ShowRatingPopup();
  EXPECT_EQ(Shown("RatingPopup"), rating) << "one instance per type, reused";
  // 0.4 s after the close request, beyond its 0.3 s, so the show call made at 0.1 s did not cancel
  // the hiding.
  host.Advance(0.3f);
  EXPECT_FALSE(rating->gameObject()->ActiveSelf());

  ui->ShowRatingPopup();
  EXPECT_TRUE(rating->gameObject()->ActiveSelf());
  // Read before any time passes, so this is the state the opening sets up and not a frame of its
  // animation.
  EXPECT_EQ(PanelScale(*rating), 1.5f) << "a fresh fade-in starts from its initial state";
}

TEST_F(PopupTest, HideAndDestroyGivesBackThePauseItHeld) {
  UIManager* ui = MakeUi();
  ui->ShowPausePopup();
  ui->ShowReplayPopup();
  host.Advance(0.4f);
  Popup* replay = Shown("ReplayPopup");
  Popup* pause = Shown("PausePopup");
  ASSERT_EQ(ui->TimeScaleCount(), 2);
  bool called = false;
  replay->OnHideAndDestroy([&] { called = true; });
  // The count drops within the call itself, while the callback and the destruction follow after
  // the animation.
  EXPECT_EQ(ui->TimeScaleCount(), 1);
  host.Advance(0.35f);
  EXPECT_TRUE(called);
  EXPECT_EQ(Shown("ReplayPopup"), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  // No time is advanced after this call, so the game has to resume at once; a null callback is
  // accepted.
  pause->OnHideAndDestroy(nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f) << "the game runs again once the last pause is destroyed";
  EXPECT_EQ(ui->TimeScaleCount(), 0);
}

}  // namespace
