/*
 * Runs the LoadingScreen component in its two roles, the start-up loading bar and the splash
 * cover, over small scenes written as JSON. Start builds the UI root and keeps its loading screen;
 * the tests then advance the host and read whether it covers, how full the bar is and how opaque
 * it is. Start-up ends when the bar completes or when ForceDoneLoad is called, and afterwards the
 * same object serves ShowSplash, so the splash tests force that end first. Some tests set the time
 * scale to 0 to show that the bar and the fades follow real time.
 */
#include <gtest/gtest.h>

#include "game/ui/UIElement/LoadingScreen.h"
#include "tests/game/ui/UIFixture.h"

namespace {

// A value such as "@fill" refers to the object with that id. The fill of 0.3 and the logo height
// of 200 are starting values that the tests compare against: they tell a bar that was reset from
// one never touched, and a logo that was moved from one left alone.
constexpr const char* kLoadingRoot = R"({
  "name": "UIRoot",
  "components": [ { "type": "UIManager", "fields": { "_loadingScreen": "@loading" } } ],
  "children": [
    { "name": "Loading", "id": "loading",
      "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" },
                      { "type": "LoadingScreen", "fields": { "_loadingProgress": "@fill", "_loadingBar": "@bar", "_logo": "@logo" } } ],
      "children": [
        { "name": "Logo", "id": "logo", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, 200] } } ] },
        { "name": "Bar", "id": "bar", "components": [ { "type": "RectTransform" } ],
          "children": [ { "name": "Fill", "id": "fill", "components": [ { "type": "RectTransform" },
                          { "type": "Image", "fields": { "type": "Filled", "fillAmount": 0.3 } } ] } ] } ] }
  ]
})";

class LoadingScreenTest : public UIFixture {
 protected:
  UIManager* Start() {
    UIManager* ui = MakeUi(kLoadingRoot);
    loading = ui ? ui->GetLoadingScreen() : nullptr;
    // Start returns a value, so a fatal ASSERT cannot be used here, and a null loading screen does
    // not stop the test by itself.
    EXPECT_NE(loading, nullptr);
    return ui;
  }
  // Coverage is judged by the active flag and not by opacity: a splash at opacity 0, just starting
  // its fade, already covers.
  bool Covering() const { return loading->gameObject()->ActiveSelf(); }
  float Fill() const { return loading->LoadingProgress()->FillAmount(); }
  float Opacity() const { return loading->gameObject()->GetComponent<engine::CanvasGroup>()->Alpha(); }

  LoadingScreen* loading = nullptr;
};

TEST_F(LoadingScreenTest, BarFillsOverItsDrawnTimeThenEndsTheLoadingOnce) {
  UIManager* ui = Start();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(ui->IsDoneLoad());
  EXPECT_TRUE(Covering());
  const float duration = loading->LoadingDuration();
  EXPECT_GE(duration, 0.6f);
  EXPECT_LE(duration, 2.0f);
  // The scene gives the bar 0.3, so a value under 0.05 shows that start-up emptied it.
  EXPECT_LT(Fill(), 0.05f);

  // With game time stopped the bar must still move: about half full at half its duration, done at
  // the end.
  engine::Time::SetTimeScale(0.f);
  host.Advance(duration * 0.5f);
  EXPECT_GT(Fill(), 0.3f);
  EXPECT_LT(Fill(), 0.95f);
  EXPECT_FALSE(ui->IsDoneLoad());
  // The extra 0.05 s keeps frame rounding from stopping just short of the end.
  host.Advance(duration * 0.5f + 0.05f);
  EXPECT_TRUE(ui->IsDoneLoad());
  EXPECT_FALSE(Covering());

  loading->ShowLoading();
  EXPECT_NE(loading->LoadingDuration(), duration) << "each start-up draws its own time";
}

TEST_F(LoadingScreenTest, EarlyForcedEndStopsTheBarWithoutASecondEnd) {
  UIManager* ui = Start();
  // The shortest drawn duration is 0.6 s, so at 0.3 s the bar is still running whatever was drawn.
  host.Advance(0.3f);
  const float reached = Fill();
  ui->ForceDoneLoad();
  EXPECT_TRUE(ui->IsDoneLoad());
  EXPECT_FALSE(Covering());

  // Shown again as a cover: a late bar completion would hide it once more.
  loading->gameObject()->SetActive(true);
  // Longer than the longest drawn duration of 2.0 s, so a bar left running would have completed by
  // now.
  host.Advance(2.5f);
  EXPECT_TRUE(Covering());
  EXPECT_EQ(Fill(), reached);
  ui->ForceDoneLoad();
  EXPECT_TRUE(Covering()) << "a second end does nothing";
}

TEST_F(LoadingScreenTest, SplashFadesInInRealTimeAndHidesWithOrWithoutFading) {
  UIManager* ui = Start();
  ui->ForceDoneLoad();
  engine::Time::SetTimeScale(0.f);

  int shown = 0;
  ui->ShowSplash(true, false, [&] { ++shown; });
  EXPECT_TRUE(ui->IsShowingSplash());
  EXPECT_TRUE(Covering());
  EXPECT_FALSE(loading->transform()->Find("Bar")->gameObject()->ActiveSelf()) << "the splash has no bar";
  EXPECT_EQ(loading->transform()->Find("Logo")->LocalPosition().y, 60.f);
  EXPECT_EQ(Opacity(), 0.f);
  host.Advance(0.45f);
  EXPECT_EQ(shown, 0);
  host.Advance(0.1f);
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(Opacity(), 1.f, 1e-4f);

  // Handed to both hides, faded and immediate, and still 0 at the end: hiding does not call back.
  int unused = 0;
  ui->ShowSplash(false, true, [&] { ++unused; });
  EXPECT_FALSE(ui->IsShowingSplash());
  host.Advance(0.2f);
  EXPECT_TRUE(Covering());
  host.Advance(0.15f);
  EXPECT_FALSE(Covering());

  ui->ShowSplash(false, false, [&] { ++unused; });
  EXPECT_FALSE(Covering());
  host.Advance(1.f);
  EXPECT_EQ(unused, 0);
}

TEST_F(LoadingScreenTest, HideDuringTheFadeInHidesAtOnceButTheCallerStillHearsBack) {
  UIManager* ui = Start();
  ui->ForceDoneLoad();
  int shown = 0;
  ui->ShowSplash(true, false, [&] { ++shown; });
  host.Advance(0.2f);
  ui->ShowSplash(false, false, nullptr);
  EXPECT_FALSE(Covering());
  // 0.2 + 0.35 = 0.55 s, just past the point where the whole fade-in would have reported. The late
  // callback must not bring the cover back.
  host.Advance(0.35f);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(Covering());
}

TEST_F(LoadingScreenTest, WithoutALoadingScreenNothingShowsButASplashCallerIsNotLeftWaiting) {
  UIManager* ui = MakeUi(R"({ "name": "UIRoot", "components": [ { "type": "UIManager" } ] })");
  int splash = 0, transition = 0;
  ui->ShowSplash(true, false, [&] { ++splash; });  // an interstitial waits on this before it shows
  ui->ShowSwitchScene(true, true, [&] { ++transition; });
  ui->ForceDoneLoad();
  host.Advance(2.f);
  EXPECT_EQ(splash, 1);
  // The scene switch differs from the splash: with no screen to show, its callback is not run.
  EXPECT_EQ(transition, 0);
  EXPECT_TRUE(ui->IsDoneLoad()) << "a scene without the start-up loading screen has no loading phase";
  EXPECT_FALSE(ui->IsShowingSplash());
}

// The level scene: its cover serves the splash only; entering it runs no bar and starts no music.
TEST_F(LoadingScreenTest, ASplashOnlyCoverNeverRunsTheBar) {
  std::string root = kLoadingRoot;
  // 14 is the length of "_loadingScreen" and 16 that of the id entry replaced next. Both searches
  // need the exact text of kLoadingRoot, so a change there has to be carried over here.
  root.replace(root.find("_loadingScreen"), 14, "_splashCover");
  root.replace(root.find(R"("id": "loading",)"), 16, R"("id": "loading", "active": false,)");
  UIManager* ui = MakeUi(root.c_str());
  ASSERT_NE(ui, nullptr);
  // Looked up through the hierarchy, since GetLoadingScreen returns null for a cover wired this
  // way.
  engine::GameObject* coverObject = Child(ui->gameObject(), "Loading");
  auto* cover = coverObject ? coverObject->GetComponent<LoadingScreen>() : nullptr;
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(ui->GetLoadingScreen(), nullptr);
  EXPECT_TRUE(ui->IsDoneLoad());
  host.Advance(2.5f);
  EXPECT_FALSE(cover->gameObject()->ActiveSelf());
  EXPECT_NEAR(cover->LoadingProgress()->FillAmount(), 0.3f, 1e-4f) << "its bar never moves";

  bool covered = false;
  ui->ShowSplash(true, false, [&] { covered = true; });
  EXPECT_TRUE(cover->gameObject()->ActiveSelf());
  host.Advance(0.6f);
  EXPECT_TRUE(covered);
  ui->ShowSplash(false, false, nullptr);
  EXPECT_FALSE(cover->gameObject()->ActiveSelf());
}

}  // namespace
