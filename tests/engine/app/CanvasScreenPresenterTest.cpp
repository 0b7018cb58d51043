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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ScreenAnswer;

engine::Button* ButtonLabelled(const std::string& label) {
  for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
    auto* text = button->gameObject()->GetComponentInChildren<engine::Text>();
    if (text && text->GetText() == label) return button;
  }
  return nullptr;
}

class CanvasScreenPresenterTest : public ::testing::Test {
 protected:
  CanvasScreenPresenterTest() {
    engine::Input::Reset();
    engine::Input::SetScreenSize({720, 1280});
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    presenter_ = std::make_unique<engine::CanvasScreenPresenter>();
  }
  ~CanvasScreenPresenterTest() override {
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
    presenter_->Show(screen, [this](const ScreenAnswer& a) { answers_.push_back(a); });
  }

  template <typename T>
  static T* Named(const std::string& name) {
    for (auto* c : engine::FindObjectsOfType<T>())
      if (c->gameObject()->Name() == name) return c;
    return nullptr;
  }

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
    EXPECT_GT(title->GetCanvas()->RootCanvas()->SortingOrder(), 1000);

    auto* backdrop = Named<engine::UIImage>("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->RaycastTarget());
    EXPECT_NEAR(backdrop->GetRectTransform()->Size().x, 720.f, 0.5f);
    EXPECT_NEAR(backdrop->GetRectTransform()->Size().y, 1280.f, 0.5f);

    ButtonLabelled("Close")->Press();
    host_.Step();
  }
}

TEST_F(CanvasScreenPresenterTest, PressAnswersOnceOnALaterFrameAndTakesTheScreenDown) {
  Show({"Close", "Watch"});
  host_.Step();
  engine::Button* watch = ButtonLabelled("Watch");
  ASSERT_NE(watch, nullptr);
  engine::Button* close = ButtonLabelled("Close");

  watch->Press();
  close->Press();
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(presenter_->OpenCount(), 0u);

  host_.Step(3);
  ASSERT_EQ(answers_.size(), 1u);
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
  for (const Case& c : {Case{0.5f, "3", false}, Case{1.2f, "2", false}, Case{3.1f, "", true}}) {
    SCOPED_TRACE(c.waited);
    answers_.clear();
    engine::Time::SetTimeScale(0.f);
    Show({"Close"}, 3.f);
    host_.Advance(c.waited);
    auto* countdown = Named<engine::Text>("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetText(), c.shown);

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
  host_.World().SuspendGame();
  Show({"Close"}, 2.f);
  host_.Advance(1.2f);
  auto* countdown = Named<engine::Text>("Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->GetText(), "1");
  host_.Advance(1.f);
  EXPECT_EQ(countdown->GetText(), "");

  engine::Button* close = ButtonLabelled("Close");
  ASSERT_NE(close, nullptr);
  const auto corners = close->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
  const engine::Vector2 at =
      close->gameObject()->GetComponentInParent<engine::Canvas>()->RootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
  engine::Input::SetPointer(at, true);
  host_.Step();
  engine::Input::SetPointer(at, false);
  host_.Step(3);
  host_.World().ResumeGame();
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].button, 0);
  EXPECT_TRUE(answers_[0].countdownElapsed);
}

TEST_F(CanvasScreenPresenterTest, ScreensStillUpWhenThePresenterGoesAreAnsweredUnansweredOnce) {
  Show({"Close"}, 5.f);
  Show({"No", "Yes"}, 0.f, false);
  host_.Step();

  presenter_.reset();
  EXPECT_TRUE(answers_.empty());
  host_.Step(3);
  ASSERT_EQ(answers_.size(), 2u);
  for (const ScreenAnswer& a : answers_) {
    EXPECT_EQ(a.button, -1);
    EXPECT_FALSE(a.countdownElapsed);
  }
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Button>().empty());
}

TEST_F(CanvasScreenPresenterTest, ScreenDestroyedFromOutsideIsAnsweredUnansweredOnce) {
  Show({"Close"});
  host_.Step();
  engine::Object::DestroyImmediate(Named<engine::UIImage>("Backdrop")->transform()->Parent()->gameObject());
  host_.Step(2);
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
  const std::vector<Case> cases{
      {engine::AdFormat::Banner, engine::AdViewPosition::BottomCenter, {360, 50}, {720, 100}},
      {engine::AdFormat::Banner, engine::AdViewPosition::TopCenter, {360, 1230}, {720, 100}},
      {engine::AdFormat::MRec, engine::AdViewPosition::Centered, {360, 640}, {600, 500}},
      {engine::AdFormat::MRec, engine::AdViewPosition::BottomRight, {420, 250}, {600, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    presenter_->ShowAdView("view", c.format, c.position);
    host_.Step();
    auto* ad = Named<engine::RectTransform>("Ad");
    ASSERT_NE(ad, nullptr);
    EXPECT_NEAR(ad->Size().x, c.size.x, 0.5f);
    EXPECT_NEAR(ad->Size().y, c.size.y, 0.5f);
    const auto corners = ad->WorldCorners();
    const auto screen = ad->transform()->Parent()->gameObject()->GetComponent<engine::RectTransform>()->WorldCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2 - screen[0].x, c.center.x, 1.f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2 - screen[0].y, c.center.y, 1.f);
    EXPECT_FALSE(ad->gameObject()->GetComponent<engine::UIImage>()->RaycastTarget()) << "taps reach the game";
    EXPECT_EQ(presenter_->AdViewCount(), 1u) << "showing a key again moves it";
  }
  Show({"Close"});
  host_.Step();
  EXPECT_LT(Named<engine::RectTransform>("Ad")->gameObject()->GetComponent<engine::UIImage>()->GetCanvas()->RootCanvas()->SortingOrder(),
            Named<engine::Text>("Title")->GetCanvas()->RootCanvas()->SortingOrder());
  presenter_->HideAdView("view");
  host_.Step();
  EXPECT_EQ(Named<engine::RectTransform>("Ad"), nullptr);
  EXPECT_EQ(presenter_->AdViewCount(), 0u);
}


// A look at the drawn screens: DC_PRESENTER_SCREENSHOT=<folder> writes them as PNGs.
TEST(CanvasScreenPresenterLook, WritesScreenshotsWhenAsked) {
  const char* folder = std::getenv("DC_PRESENTER_SCREENSHOT");
  if (!folder) GTEST_SKIP() << "set DC_PRESENTER_SCREENSHOT to a folder";
  engine::TestHost host;
  engine::Input::SetScreenSize({720, 1280});
  ASSERT_TRUE(engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites"));
  engine::Renderer::Get().SetBackend(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(
      engine::Color::FromHex("#3A7D44"));
  engine::CanvasScreenPresenter presenter;
  for (bool fullScreen : {true, false}) {
    engine::ServiceScreen screen{"Advertisement", "A short video about another game.", {"Close", "Watch"},
                                 fullScreen ? 5.f : 0.f, fullScreen, 0};
    presenter.Show(screen, [](const ScreenAnswer&) {});
    if (!fullScreen) presenter.ShowAdView("banner", engine::AdFormat::Banner, engine::AdViewPosition::BottomCenter);
    host.Step(2);
    const std::string path = std::string(folder) + (fullScreen ? "/full.png" : "/dialog.png");
    engine::Renderer::Get().RequestScreenshot(path);
    host.Step();
    EXPECT_TRUE(engine::Renderer::Get().LastScreenshotWritten()) << path;
    ButtonLabelled("Close")->Press();
    host.Step();
  }
}

}  // namespace
