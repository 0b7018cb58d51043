/*
 * Shows service screens and ad views on a real canvas and checks their layout, input, countdown
 * and answers. The fixture owns a presenter and collects the answers it gives, and
 * StandInScreensTest puts the same kind of presenter behind the local services. Pressing a button
 * closes its screen at once, but the answer arrives in a later host step, so tests step before
 * they count answers. The final test saves pictures for a person to look at, and runs only on
 * request.
 */
#include "engine/app/CanvasScreenPresenter.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprites.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ScreenAnswer;

// Looks a button up by the text in its children, as a player would. Returns the first match, or
// null when no button on screen has that label.
engine::Button* ButtonLabelled(const std::string& label) {
  for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
    auto* text = button->gameObject()->GetComponentInChildren<engine::Text>();
    if (text && text->GetText() == label) return button;
  }
  return nullptr;
}

// Presses and releases the pointer over the middle of a drawn object, as a finger would.
void TapOn(engine::TestHost& host, engine::GameObject* object) {
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the object. The
  // root canvas then turns that point into the screen position the pointer needs.
  const auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
  const engine::Vector2 at =
      object->GetComponentInParent<engine::Canvas>()->RootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
  engine::Input::SetPointer(at, true);
  // Press and release each need a frame of their own. Without this step the pointer would be up
  // again before a frame had seen it down.
  host.Step();
  engine::Input::SetPointer(at, false);
  host.Step();
}

class CanvasScreenPresenterTest : public ::testing::Test {
 protected:
  // Input and the resource root are global, so they are set before the presenter is built. The 720
  // x 1280 screen is also the size the layout checks count on.
  CanvasScreenPresenterTest() {
    engine::Input::Reset();
    engine::Input::SetScreenSize({720, 1280});
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    presenter_ = std::make_unique<engine::CanvasScreenPresenter>();
  }
  ~CanvasScreenPresenterTest() override {
    // The time scale and input are shared by the whole process, and tests here stop time, so both
    // are put back for the next test.
    engine::Time::SetTimeScale(1.f);
    engine::Input::Reset();
  }

  void Show(std::vector<std::string> buttons, float countdown = 0.f, bool fullScreen = true) {
    engine::ServiceScreen screen;
    screen.title = "Advertisement";
    screen.message = "A short video";
    screen.buttons = std::move(buttons);
    screen.countdownSeconds = countdown;
    screen.fullScreen = fullScreen;
    // Answers are appended and never replaced, so a screen that answered twice would show up as an
    // extra entry.
    presenter_->Show(screen, [this](const ScreenAnswer& a) { answers_.push_back(a); });
  }

  // Returns the first component of the given type whose object has this name, or null. Tests use
  // the null result to show that a screen has gone.
  template <typename T>
  static T* Named(const std::string& name) {
    for (auto* c : engine::FindObjectsOfType<T>())
      if (c->gameObject()->Name() == name) return c;
    return nullptr;
  }

  // Declared before the presenter, so the host is built first and destroyed last, and the
  // presenter never outlives the world it draws in.
  engine::TestHost host_;
  std::unique_ptr<engine::CanvasScreenPresenter> presenter_;
  std::vector<ScreenAnswer> answers_;
};

TEST_F(CanvasScreenPresenterTest, DrawsOneButtonPerLabelLeftToRightOverABlockingBackdrop) {
  for (bool fullScreen : {true, false}) {
    SCOPED_TRACE(fullScreen);
    Show({"Close", "Later", "Watch"}, 0.f, fullScreen);
    host_.Step();

    ASSERT_EQ(engine::FindObjectsOfType<engine::Button>().size(), 3u);
    // Starts far to the left of the screen, so the first button passes and each later one must lie
    // further right.
    float lastX = -1e9f;
    for (const char* label : {"Close", "Later", "Watch"}) {
      engine::Button* button = ButtonLabelled(label);
      ASSERT_NE(button, nullptr) << label;
      const float x = button->transform()->Position().x;
      EXPECT_GT(x, lastX) << label;
      lastX = x;
    }
    auto* title = Named<engine::Text>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Advertisement");
    // Service screens have to sort above the game's own canvases to cover them.
    EXPECT_GT(title->GetCanvas()->RootCanvas()->SortingOrder(), 1000);

    auto* backdrop = Named<engine::UIImage>("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    // The backdrop takes the taps that miss the buttons, and it fills the screen even when the
    // screen shown is not a full-screen one.
    EXPECT_TRUE(backdrop->RaycastTarget());
    EXPECT_NEAR(backdrop->GetRectTransform()->Size().x, 720.f, 0.5f);
    EXPECT_NEAR(backdrop->GetRectTransform()->Size().y, 1280.f, 0.5f);

    // Takes this screen down before the next pass, which again expects exactly three buttons.
    ButtonLabelled("Close")->Press();
    host_.Step();
  }
}

TEST_F(CanvasScreenPresenterTest, PressAnswersOnceOnALaterFrameAndTakesTheScreenDown) {
  Show({"Close", "Watch"});
  host_.Step();
  engine::Button* watch = ButtonLabelled("Watch");
  ASSERT_NE(watch, nullptr);
  // Looked up before the first press, because that press closes the screen and the label could no
  // longer be found.
  engine::Button* close = ButtonLabelled("Close");

  watch->Press();
  // A second press in the same frame must be ignored, since the first has already settled the
  // answer.
  close->Press();
  // The callback does not run inside Press. The screen counts as closed right away, but its answer
  // waits for a later frame.
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(presenter_->OpenCount(), 0u);

  host_.Step(3);
  ASSERT_EQ(answers_.size(), 1u);
  // Buttons are numbered from 0 in the order of their labels, so Watch is 1.
  EXPECT_EQ(answers_[0].button, 1);
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Button>().empty());
  EXPECT_EQ(Named<engine::UIImage>("Backdrop"), nullptr);
}

TEST_F(CanvasScreenPresenterTest, CountdownRunsInRealTimeEvenWithTheGameStopped) {
  struct Case {
    float waited;
    const char* shown;
    bool elapsed;
  };
  // Remaining time is rounded up to whole seconds. After 0.5 s of 3 there are 2.5 left, shown as
  // 3, after 1.2 s there are 1.8, shown as 2, and past the end the text is empty.
  for (const Case& c : {Case{0.5f, "3", false}, Case{1.2f, "2", false}, Case{3.1f, "", true}}) {
    SCOPED_TRACE(c.waited);
    answers_.clear();
    // Stops scaled time, so the countdown can only move if it runs on unscaled time.
    engine::Time::SetTimeScale(0.f);
    Show({"Close"}, 3.f);
    host_.Advance(c.waited);
    auto* countdown = Named<engine::Text>("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetText(), c.shown);

    // The button works before the countdown ends too. The answer says whether the time had run
    // out, and leaves it to the caller to decide what that means.
    ButtonLabelled("Close")->Press();
    host_.Step();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].button, 0);
    EXPECT_EQ(answers_[0].countdownElapsed, c.elapsed);
  }
}

// Behind a full-screen ad the game is suspended; the ad's own screen still counts down and takes
// the player's tap.
TEST_F(CanvasScreenPresenterTest, ScreenCountsDownAndTakesTapsWhileTheGameIsSuspended) {
  // Suspending the game goes further than a time scale of 0, so both the countdown and the pointer
  // input are checked again under it.
  host_.World().SuspendGame();
  Show({"Close"}, 2.f);
  host_.Advance(1.2f);
  auto* countdown = Named<engine::Text>("Countdown");
  ASSERT_NE(countdown, nullptr);
  // 0.8 s of the 2 s remain, which rounds up to 1.
  EXPECT_EQ(countdown->GetText(), "1");
  host_.Advance(1.f);
  EXPECT_EQ(countdown->GetText(), "");

  engine::Button* close = ButtonLabelled("Close");
  ASSERT_NE(close, nullptr);
  // A real tap is used instead of Press, because the point is that pointer input still reaches
  // this screen.
  TapOn(host_, close->gameObject());
  host_.Step(2);
  host_.World().ResumeGame();
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].button, 0);
  EXPECT_TRUE(answers_[0].countdownElapsed);
}

// An honest form: no answer is drawn bigger or brighter than another.
TEST_F(CanvasScreenPresenterTest, EveryAnswerIsDrawnAlike) {
  Show({"Accept", "Decline"}, 0.f, false);
  host_.Step();
  engine::Button* accept = ButtonLabelled("Accept");
  engine::Button* decline = ButtonLabelled("Decline");
  ASSERT_TRUE(accept && decline);
  auto* a = accept->gameObject()->GetComponent<engine::UIImage>();
  auto* d = decline->gameObject()->GetComponent<engine::UIImage>();
  // Sprite, tint and size are compared here, and the label's font size and colour below, so a
  // difference in any of them fails the test.
  EXPECT_EQ(a->GetSprite().Name(), d->GetSprite().Name());
  EXPECT_EQ(a->GetColor(), d->GetColor());
  EXPECT_EQ(a->GetRectTransform()->Size(), d->GetRectTransform()->Size());
  auto* aLabel = accept->gameObject()->GetComponentInChildren<engine::Text>();
  auto* dLabel = decline->gameObject()->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(aLabel->FontSize(), dLabel->FontSize());
  EXPECT_EQ(aLabel->GetColor(), dLabel->GetColor());
}

// The local stand-ins on the drawn presenter: the rewarded ad says when the reward is earned, and
// the review dialog's stars light up to the one tapped and go with the answer.
class StandInScreensTest : public CanvasScreenPresenterTest {
 protected:
  StandInScreensTest() {
    testsupport::WriteTestServices(data_.Path(), {{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 2.0}});
    engine::Services::InstallLocal(data_.Path());
    engine::Services::Install(std::make_unique<engine::CanvasScreenPresenter>());
  }
  // Runs before the base fixture's members are destroyed, so the services and their presenter let
  // go while the host still exists.
  ~StandInScreensTest() override { engine::Services::Reset(); }
  testsupport::TempFolder data_{"dc_standins"};
};

TEST_F(StandInScreensTest, RewardedAdSaysWhenTheRewardIsEarned) {
  engine::IAdMediation& ads = engine::Services::AdMediation();
  ads.Initialize(std::vector<std::string>{"reward"});
  // Each request to the ad service is followed by some host time, because its result is ready only
  // in later frames.
  host_.Step(2);
  ads.LoadAd(engine::AdFormat::Rewarded, "reward");
  host_.Advance(2.f);
  ads.ShowAd(engine::AdFormat::Rewarded, "reward");
  host_.Advance(1.2f);
  auto* countdown = Named<engine::Text>("Countdown");
  ASSERT_NE(countdown, nullptr);
  // The ad lasts 2 s, and 1.2 s have gone, so the 0.8 s left are shown as 1.
  EXPECT_EQ(countdown->GetText(), "1");
  host_.Advance(1.f);
  // An ordinary screen shows an empty text at this point, whereas the rewarded ad replaces it with
  // a message.
  EXPECT_EQ(countdown->GetText(), "Reward earned!");
}

TEST_F(StandInScreensTest, ReviewStarsLightUpToTheTappedOneAndGoWithTheRating) {
  engine::Services::Review().RequestReviewFlow();
  engine::ServiceTask task = engine::Services::Review().LaunchReviewFlow();
  host_.Step(2);
  auto stars = engine::FindObjectsOfType<engine::Button>();
  // The dialog also has buttons such as Rate, so the list is cut down to the stars. The checks
  // below rely on the stars being found in their order from first to last.
  std::erase_if(stars, [](engine::Button* b) { return b->gameObject()->Name() != "Star"; });
  ASSERT_EQ(stars.size(), 5u);
  // Counts the stars drawn in colour. A star that is not lit is drawn grey.
  auto lit = [&] {
    int n = 0;
    for (engine::Button* star : stars) n += star->gameObject()->GetComponent<engine::UIImage>()->DrawsGrey() ? 0 : 1;
    return n;
  };
  EXPECT_EQ(lit(), 0);
  // Going from 4 down to 2 checks that stars 3 and 4 go dark again, not just that stars can be
  // lit.
  for (int tapped : {4, 2}) {
    SCOPED_TRACE(tapped);
    TapOn(host_, stars[static_cast<std::size_t>(tapped - 1)]->gameObject());
    EXPECT_EQ(lit(), tapped);
    // With 2 tapped, indexes 0 and 1 are in colour and indexes 2 to 4 are grey.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(stars[static_cast<std::size_t>(i)]->gameObject()->GetComponent<engine::UIImage>()->DrawsGrey(),
                i >= tapped);
  }
  EXPECT_FALSE(task.IsDone()) << "a star alone does not close the dialog";
  TapOn(host_, ButtonLabelled("Rate")->gameObject());
  host_.Step(3);
  EXPECT_TRUE(task.IsDone());
  // The rating sent is the last one tapped, 2, and not the highest one reached.
  EXPECT_TRUE(host_.HasLog("review: rated 2 of 5 stars"));
}

TEST_F(CanvasScreenPresenterTest, ScreensStillUpWhenThePresenterGoesAreAnsweredUnansweredOnce) {
  // Two screens of different kinds are open at once, so the presenter must answer both of them
  // when it goes.
  Show({"Close"}, 5.f);
  Show({"No", "Yes"}, 0.f, false);
  host_.Step();

  presenter_.reset();
  // Destroying the presenter does not call back at once either. The answers still arrive in later
  // frames, although the presenter itself is gone by then.
  EXPECT_TRUE(answers_.empty());
  host_.Step(3);
  ASSERT_EQ(answers_.size(), 2u);
  for (const ScreenAnswer& a : answers_) {
    // A button of -1 means that the screen closed without a choice.
    EXPECT_EQ(a.button, -1);
    EXPECT_FALSE(a.countdownElapsed);
  }
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Button>().empty());
}

TEST_F(CanvasScreenPresenterTest, ScreenDestroyedFromOutsideIsAnsweredUnansweredOnce) {
  Show({"Close"});
  host_.Step();
  // Destroys the backdrop's parent, which takes the screen away without a button press or a call
  // to the presenter.
  engine::Object::DestroyImmediate(Named<engine::UIImage>("Backdrop")->transform()->Parent()->gameObject());
  host_.Step(2);
  // The lost screen has had its answer by now, so removing the presenter must not produce a second
  // one.
  presenter_.reset();
  host_.Step(2);
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].button, -1);
}

TEST_F(CanvasScreenPresenterTest, AdViewsSitWhereTheirPositionSaysUnderServiceScreens) {
  struct Case {
    engine::AdFormat format;
    engine::AdViewPosition position;
    engine::Vector2 center;  // in the 720 x 1280 reference canvas, origin bottom left
    engine::Vector2 size;
  };
  // The centres follow from the sizes. A banner 100 high sits at y 50 at the bottom and 1280 - 50
  // = 1230 at the top, and a 600 x 500 view in the bottom right corner is centred at 720 - 300 =
  // 420 and 250.
  const std::vector<Case> cases{
      {engine::AdFormat::Banner, engine::AdViewPosition::BottomCenter, {360, 50}, {720, 100}},
      {engine::AdFormat::Banner, engine::AdViewPosition::TopCenter, {360, 1230}, {720, 100}},
      {engine::AdFormat::MRec, engine::AdViewPosition::Centered, {360, 640}, {600, 500}},
      {engine::AdFormat::MRec, engine::AdViewPosition::BottomRight, {420, 250}, {600, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    // The key stays the same in all cases, so a call must move and resize the existing view
    // instead of adding another.
    presenter_->ShowAdView("view", c.format, c.position);
    host_.Step();
    auto* ad = Named<engine::RectTransform>("Ad");
    ASSERT_NE(ad, nullptr);
    EXPECT_NEAR(ad->Size().x, c.size.x, 0.5f);
    EXPECT_NEAR(ad->Size().y, c.size.y, 0.5f);
    const auto corners = ad->WorldCorners();
    // The parent covers the canvas, and taking away its bottom left corner turns world positions
    // into the reference coordinates used by the cases.
    const auto screen = ad->transform()->Parent()->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2 - screen[0].x, c.center.x, 1.f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2 - screen[0].y, c.center.y, 1.f);
    EXPECT_FALSE(ad->gameObject()->GetComponent<engine::UIImage>()->RaycastTarget()) << "taps reach the game";
    EXPECT_EQ(presenter_->AdViewCount(), 1u) << "showing a key again moves it";
  }
  // The ad view is still up when this screen opens, so the two canvases can be compared directly.
  Show({"Close"});
  host_.Step();
  EXPECT_LT(Named<engine::RectTransform>("Ad")
                ->gameObject()
                ->GetComponent<engine::UIImage>()
                ->GetCanvas()
                ->RootCanvas()
                ->SortingOrder(),
            Named<engine::Text>("Title")->GetCanvas()->RootCanvas()->SortingOrder());
  presenter_->HideAdView("view");
  host_.Step();
  EXPECT_EQ(Named<engine::RectTransform>("Ad"), nullptr);
  EXPECT_EQ(presenter_->AdViewCount(), 0u);
}

// A look at the stand-ins' screens as the player meets them: DC_PRESENTER_SCREENSHOT=<folder>
// writes them as PNGs (the consent form, the review dialog with two stars tapped, a rewarded ad
// counting down and once watched, an interstitial with a banner under it).
TEST(CanvasScreenPresenterLook, WritesScreenshotsWhenAsked) {
  // Skipped unless the variable names a folder, so ordinary test runs write no pictures.
  const char* folder = std::getenv("DC_PRESENTER_SCREENSHOT");
  if (!folder) GTEST_SKIP() << "set DC_PRESENTER_SCREENSHOT to a folder";
  testsupport::TempFolder data{"dc_look"};
  testsupport::WriteTestServices(data.Path(), {{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 3.0}});
  engine::TestHost host;
  engine::Input::SetScreenSize({720, 1280});
  ASSERT_TRUE(engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites"));
  // Screenshots need real pixels, so an offscreen software backend and the game's own sprites are
  // set up before a screen is shown.
  engine::Renderer::Get().SetBackend(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(
      engine::Color::FromHex("#3A7D44"));
  engine::Services::InstallLocal(data.Path());
  engine::Services::Install(std::make_unique<engine::CanvasScreenPresenter>());
  // The request only marks the next frame for saving. The step draws that frame, and after it the
  // renderer can tell whether the file was written.
  auto shoot = [&](const std::string& name) {
    const std::string path = std::string(folder) + "/" + name + ".png";
    engine::Renderer::Get().RequestScreenshot(path);
    host.Step();
    EXPECT_TRUE(engine::Renderer::Get().LastScreenshotWritten()) << path;
  };
  // The assertion leaves just this lambda when a button is missing, and the test then goes on. The
  // three steps give the answer time to arrive and the screen time to go.
  auto press = [&](const std::string& label) {
    engine::Button* button = ButtonLabelled(label);
    ASSERT_NE(button, nullptr) << label;
    button->Press();
    host.Step(3);
  };

  engine::Services::Consent().LoadAndShowConsentFormIfRequired(nullptr);
  host.Step(3);
  shoot("consent");
  // Closes the consent form, so that it is not in the pictures that follow.
  press("Decline");

  engine::Services::Review().RequestReviewFlow();
  engine::Services::Review().LaunchReviewFlow();
  host.Step(3);
  shoot("review");
  auto stars = engine::FindObjectsOfType<engine::Button>();
  std::erase_if(stars, [](engine::Button* b) { return b->gameObject()->Name() != "Star"; });
  ASSERT_EQ(stars.size(), 5u);
  // Index 1 is the second star, which lights the first two.
  stars[1]->Press();
  host.Step();
  shoot("review_two_stars");
  press("Not now");

  engine::IAdMediation& ads = engine::Services::AdMediation();
  ads.Initialize(std::vector<std::string>{"reward", "inter"});
  host.Step(2);
  ads.LoadAd(engine::AdFormat::Rewarded, "reward");
  ads.LoadAd(engine::AdFormat::Interstitial, "inter");
  // Both ads are loaded up front, which lets the interstitial open later without another wait.
  host.Advance(2.f);
  ads.ShowAd(engine::AdFormat::Rewarded, "reward");
  host.Advance(1.f);
  shoot("rewarded");
  // 3.5 s have now passed since the ad opened, more than the 3 s it has to be watched.
  host.Advance(2.5f);
  shoot("rewarded_watched");
  press("Close");
  ads.ShowAd(engine::AdFormat::Interstitial, "inter");
  // The banner is added after the interstitial is already up, so the picture shows that sorting,
  // not the order of calls, puts it underneath.
  engine::Services::ScreenPresenter().ShowAdView("banner", engine::AdFormat::Banner,
                                                 engine::AdViewPosition::BottomCenter);
  host.Advance(1.f);
  shoot("interstitial");
  // The services are taken down while the host is still there, and the last steps let work left
  // for later frames finish.
  engine::Services::Reset();
  host.Step(2);
}

}  // namespace
