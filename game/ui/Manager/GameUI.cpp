/*
 * Runs the level HUD and answers the gameplay code's requests to it. Start fills the labels, fits
 * the cameras and subscribes to the level-start and reset events; OnDisable unsubscribes. Timed
 * effects share one list of countdown frames, which is laid out again whenever a frame is added or
 * removed. Gameplay reaches the HUD through the HudSide adapter, which looks up the current
 * instance on each call and does nothing when there is none.
 */
#include "game/ui/Manager/GameUI.h"
#include "game/core/Configs/Boosters.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/Instantiate.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/BooterBtn.h"
#include "game/ui/UIElement/FrameBooster.h"

void GameUI::UpdateLevelText() {
  if (engine::Text* text = _levelText.Get()) text->SetText(fmt::format("LEVEL {}", UserData::CurrentLevel()));
  // The warning shows only in test mode; with no GameController it is hidden.
  if (engine::GameObject* warning = _testConfigWarning.Get()) {
    const GameController* controller = GameController::Instance();
    warning->SetActive(controller && controller->TestMode());
  }
}

void GameUI::UpdateBooster() {
  for (const auto& ref : _booterBtnArray)
    if (BooterBtn* button = ref.Get()) button->CheckState();
}

void GameUI::HideAllUI(bool isHide) {
  for (const auto& ref : _uIObj)
    if (engine::GameObject* object = ref.Get()) object->SetActive(!isHide);
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (isHide) {
    // The argument's type matters here: a bool to hide the bars, an int to pick a bar.
    ui->ShowTopBar(false);
  } else {
    ui->ShowTopBar(3);
  }
}

// A kind that is already counting keeps its frame and its place in the grid, and only its time is
// updated. A frame that is no longer valid is passed over, so the same kind can get a new frame
// beside it.
void GameUI::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME type, int duration) {
  for (const auto& ref : _frameBoosterList) {
    FrameBooster* frame = ref.Get();
    if (frame && frame->Type() == type && frame->IsValid()) {
      frame->UpdateTime(duration);
      return;
    }
  }
  engine::Log::Infof("Show Frame Booster: {} - Duration: {}", Configs::ToString(type), duration);
  if (!_frameBooster_Pref || !_frameBoosterHolder) return;
  auto* frame = engine::Instantiate<FrameBooster>(*_frameBooster_Pref, _frameBoosterHolder.Get());
  if (!frame) {
    engine::Log::Warning("GameUI: the frame template carries no FrameBooster");
    return;
  }
  // The frame gets its kind before it joins the list, since the search above matches on Type().
  frame->SetInfoFrameBooster(type, duration);
  _frameBoosterList.emplace_back(frame);
  PlaceFrames();
}

void GameUI::DestroyFrameBooster(FrameBooster* frame) {
  if (!frame) return;
  engine::Log::Infof("Destroy Frame Booster: {}", Configs::ToString(frame->Type()));
  auto it = std::find_if(_frameBoosterList.begin(), _frameBoosterList.end(),
                         [frame](const engine::Ref<FrameBooster>& ref) { return ref.Get() == frame; });
  // A frame that is not in the list has been removed before, so it must not be destroyed a second
  // time.
  if (it == _frameBoosterList.end()) return;
  _frameBoosterList.erase(it);
  engine::Object::Destroy(frame->gameObject());
  // The remaining frames move up to close the gap.
  PlaceFrames();
}

// Two frames a row from the holder's top-right corner, the first at the screen edge they slide in
// from: the holder sits in the HUD band above the dragons' path, which a single column would reach.
void GameUI::PlaceFrames() {
  constexpr int kColumns = 2;
  constexpr float kGap = 12.f;
  // Column and row come from the list index: index 3 is column 1, row 1. With frames of 100x40
  // that puts it at (-112, -52) from the holder's top-right corner. Each frame is offset by its
  // own size, so the grid is even only when the frames are equally large. A dead entry still takes
  // up a cell.
  for (std::size_t i = 0; i < _frameBoosterList.size(); ++i) {
    FrameBooster* frame = _frameBoosterList[i].Get();
    auto* rect = frame ? frame->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Vector2 size = rect->SizeDelta();
    const auto column = static_cast<float>(i % kColumns);
    const auto row = static_cast<float>(i / kColumns);
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({1.f, 1.f});
    rect->SetAnchoredPosition({-column * (size.x + kGap), -row * (size.y + kGap)});
  }
}

void GameUI::ResetBoosterTimeFrame() {
  // Iterates over a copy, because DestroyFrameBooster erases from _frameBoosterList and would
  // invalidate the loop.
  const auto frames = _frameBoosterList;
  for (const auto& ref : frames) DestroyFrameBooster(ref.Get());
  // Drops the entries whose frame was already gone; DestroyFrameBooster returns early on null and
  // leaves them in.
  _frameBoosterList.clear();
}

void GameUI::ShowWarningFrame(bool isShow) {
  engine::GameObject* frame = _warningFrame.Get();
  if (frame && frame->ActiveSelf() != isShow) frame->SetActive(isShow);
}

void GameUI::ShowHardLevelBanner() {
  if (engine::GameObject* banner = _hardLevelBanner.Get()) banner->SetActive(true);
}

void GameUI::ChangeSpeed() {
  // From 1 the sum is 2 and is kept; from 2 it is 3, which wraps to 1.
  _speed = _speed + 1 >= 3 ? 1 : _speed + 1;
  if (GameController* controller = GameController::Instance())
    controller->UpdateLevelTimeScale(static_cast<float>(_speed));
  if (engine::Text* text = _speedText.Get()) text->SetText(fmt::format("Speed X{}", _speed));
}

void GameUI::OnClickPause() {
  PlayClickSound();
  if (UIManager* ui = UIManager::Instance()) ui->ShowPausePopup();
}

void GameUI::OnClickReplay() {
  PlayClickSound();
  if (UIManager* ui = UIManager::Instance()) ui->ShowReplayPopup();
}

void GameUI::IntruduceBooster() {
  for (std::size_t i = 1; i < _booterBtnArray.size(); ++i)
    if (BooterBtn* button = _booterBtnArray[i].Get()) button->IntroduceButton();
}

void GameUI::ShowSpeedBtn(bool isShow) {
  if (engine::GameObject* button = _speedBtn.Get()) button->SetActive(isShow);
  // Showing and hiding both put the counter back to 1, so the next ChangeSpeed goes to 2x.
  _speed = 1;
}

// Taller screens get a narrower but taller view. At aspect 1.5 the width is 8 and the half-height
// 6; at 2.0 they are 7.25 and 7.25. A 720x1280 screen has aspect 1.78, so t is 0.56, the width
// 7.58, the half-height 6.74 and the camera's y about -0.06. Aspects outside 1.5 to 2 are treated
// as the nearer limit.
void GameUI::CalculateCameraSize() {
  const engine::Vector2 screen = engine::Input::ScreenSize();
  // Without a real screen size the division below would be meaningless, so the cameras keep their
  // settings.
  if (screen.x <= 0.f || screen.y <= 0.f) return;
  const float aspect = std::clamp(screen.y / screen.x, 1.5f, 2.f);
  const float t = std::clamp((aspect - 1.5f) * 2.f, 0.f, 1.f);
  const float side = 8.f - 0.75f * t;
  const float size = std::max(side, side * aspect) / 2.f;
  const engine::Vector3 position{0.f, 1.25f * t - 0.75f, -10.f};
  for (const auto& ref : {_mainCamera, _uiCamera}) {
    engine::Camera* camera = ref.Get();
    if (!camera) continue;
    camera->transform()->SetPosition(position);
    camera->SetOrthographicSize(size);
  }
  // With the clamped aspect the fog's alpha runs from 0.5 at 3:2 to 1 at 2:1.
  if (engine::CanvasGroup* fog = _fog.Get()) fog->SetAlpha(std::clamp(aspect - 1.f, 0.f, 1.f));
}

void GameUI::Start() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowTopBar(3);
  UpdateBooster();
  UpdateLevelText();
  Subscribe(true);
  CalculateCameraSize();
}

void GameUI::OnDisable() { Subscribe(false); }

void GameUI::Subscribe(bool on) {
  // Makes repeated calls harmless: the handlers are added once, and a disable before Start removes
  // nothing.
  if (on == _subscribed) return;
  _subscribed = on;
  if (on) {
    EventManager::OnLevelStart.Add(this, &GameUI::UpdateLevelText);
    EventManager::OnReset.Add(this, &GameUI::ResetBoosterTimeFrame);
  } else {
    EventManager::OnLevelStart.Remove(this, &GameUI::UpdateLevelText);
    EventManager::OnReset.Remove(this, &GameUI::ResetBoosterTimeFrame);
  }
}

void GameUI::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_levelText));
  context.Read(fields, FIELD(_booterBtnArray));
  context.Read(fields, FIELD(_uIObj));
  context.Read(fields, FIELD(_uiCamera));
  context.Read(fields, FIELD(_mainCamera));
  context.Read(fields, FIELD(_frameBoosterHolder));
  context.Read(fields, FIELD(_frameBooster_Pref));
  context.Read(fields, FIELD(_speedText));
  context.Read(fields, FIELD(_speedBtn));
  context.Read(fields, FIELD(_warningFrame));
  context.Read(fields, FIELD(_fog));
  context.Read(fields, FIELD(_testConfigWarning));
  context.Read(fields, FIELD(_hardLevelBanner));
}

namespace {

// Every program that can hold the level HUD links this file, so the gameplay's HUD requests reach it.
class HudSide final : public ScreenRequests::Hud {
 public:
  bool IsUp() const override { return GameUI::Instance() != nullptr; }
  void HideAllUI(bool isHide) override {
    if (GameUI* ui = GameUI::Instance()) ui->HideAllUI(isHide);
  }
  void ShowWarningFrame(bool isShow) override {
    if (GameUI* ui = GameUI::Instance()) ui->ShowWarningFrame(isShow);
  }
  void ChangeSpeed() override {
    if (GameUI* ui = GameUI::Instance()) ui->ChangeSpeed();
  }
  void ShowHardLevelBanner() override {
    if (GameUI* ui = GameUI::Instance()) ui->ShowHardLevelBanner();
  }
  void UpdateBooster() override {
    if (GameUI* ui = GameUI::Instance()) ui->UpdateBooster();
  }
  void ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME kind, int seconds) override {
    if (GameUI* ui = GameUI::Instance()) ui->ShowBoosterTimeFrame(kind, seconds);
  }
};

// The constant exists for its initializer, which installs the adapter during static
// initialization. The adapter is a function-local static, so it outlives the lambda that hands it
// over.
[[maybe_unused]] const bool kHudSideInstalled = [] {
  static HudSide side;
  ScreenRequests::Install(side);
  return true;
}();

}  // namespace
