/*
 * Runs two guided lessons that freeze the level, hide the HUD and point a hand at ammo boxes.
 * Phase 0 fades in a mask, then moves the hand from box to box on OnCheckBox events until none is
 * left to tap. Phase 1 opens the slip panel, uses the booster on its button press and finishes at
 * the next OnCheckBox. The two flags _checkingBoxes and _waitingSlip record which handler is
 * subscribed, and Detach relies on them. At the end of the file a small adapter lets gameplay code
 * reach the tutorial through ScreenRequests.
 */
#include "game/ui/Tutorial.h"
#include "game/core/Configs/Boosters.h"
#include "game/gameplay/ScreenRequests.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Popups/Popup.h"

namespace {

constexpr float kMaskDelay = 1.f;
constexpr float kMaskFade = 2.f;
constexpr const char* kSlipIntro = "slip_intro";

// Null while there is no controller, and possibly with one, so callers check the result.
LevelController* RunningLevel() {
  GameController* controller = GameController::Instance();
  return controller ? controller->Level() : nullptr;
}

void ToggleInteract(bool isEnable) {
  if (GameController* controller = GameController::Instance()) controller->ToggleInteractBox(isEnable);
}

void HideHud(bool isHide) {
  if (GameUI* ui = GameUI::Instance()) ui->HideAllUI(isHide);
}

void FreezeLevel(bool isFreeze, bool isAnimate) {
  if (LevelController* level = RunningLevel()) level->FreezeDragon(isFreeze, isAnimate);
}

void LogStep(const std::string& name, int status) {
  if (LevelAnalyticsHandler* analytics = LevelAnalyticsHandler::Instance()) analytics->LogTutorialAction(name, status);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

void Tutorial::ShowTutorial(int phase) {
  // With a saved step of 1, phase 0 is refused and phase 1 still runs; with 2, both are refused.
  if (phase < UserData::TutorialStep()) return;
  _isShowing = true;
  if (phase == 1) {
    ShowPhase2();
  } else if (phase == 0) {
    ShowPhase1();
  }
}

void Tutorial::ShowPhase1() {
  // Drops the handler of an earlier run, so that starting again does not leave two subscriptions.
  Detach();
  HideHud(true);
  ToggleInteract(false);
  engine::CanvasGroup* mask = _mask.Get();
  if (!mask) {
    // Without a mask the lesson still starts after the same 3 s (1 s delay plus 2 s fade).
    engine::Tweens::DelayedCall(engine::Ref<engine::Object>(this), kMaskDelay + kMaskFade,
                                [self = engine::Ref<Tutorial>(this)] {
                                  if (Tutorial* tutorial = self.Get()) tutorial->OnMaskShown();
                                });
    return;
  }
  // Ends an earlier fade on this mask before a new one begins to write the same alpha.
  engine::Tweens::Kill(engine::Ref<engine::Object>(mask));
  mask->gameObject()->SetActive(true);
  mask->SetAlpha(0.f);
  const engine::Ref<engine::CanvasGroup> group(mask);
  engine::Tweens::To(
      engine::Ref<engine::Object>(mask), [group] { return group ? group->Alpha() : 1.f; },
      [group](float alpha) {
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
      },
      1.f, kMaskFade)
      .SetDelay(kMaskDelay)
      .OnComplete([self = engine::Ref<Tutorial>(this)] {
        if (Tutorial* tutorial = self.Get()) tutorial->OnMaskShown();
      });
}

void Tutorial::OnMaskShown() {
  LevelController* level = RunningLevel();
  FreezeLevel(true, false);
  _ammoBoxes = level ? level->GetTutorialBoxes() : std::vector<engine::Ref<AmmoBox>>{};
  ToggleInteract(true);
  SetActive(_text, true);
  // Called directly once, because the first box has to be pointed at before an event arrives.
  CheckBox();
  // With no box to tap, CheckBox has already hidden the tutorial and cleared this flag;
  // subscribing now would leave a handler behind for a finished lesson.
  if (!_isShowing) return;
  _checkingBoxes = true;
  EventManager::OnCheckBox.Add(this, &Tutorial::CheckBox);
}

// Points at the first box in list order that is alive and interactable, or ends the lesson. Status
// 0 is logged for the box pointed at and 1 once the guide leaves it. With boxes A and B the log
// runs A 0, then A 1 and B 0 when A is no longer interactable, then B 1 at the end.
void Tutorial::CheckBox() {
  AmmoBox* next = nullptr;
  for (const auto& ref : _ammoBoxes) {
    AmmoBox* box = ref.Get();
    if (box && box->Interactable()) {
      next = box;
      break;
    }
  }
  engine::GameObject* last = _lastInteractedBox.Get();
  if (next) {
    if (last && last != next->gameObject()) LogStep(last->Name(), 1);
    LogStep(next->gameObject()->Name(), 0);
    _lastInteractedBox = next->gameObject();
    ShowHand(next, 0.f, 0.f);
    return;
  }
  if (last) LogStep(last->Name(), 1);
  if (engine::Transform* hand = _hand.Get()) hand->gameObject()->SetActive(false);
  FreezeLevel(false, true);
  HideTutorial();
  // Still false on the direct call from OnMaskShown, when there is no subscription to remove yet.
  if (_checkingBoxes) EventManager::OnCheckBox.Remove(this, &Tutorial::CheckBox);
  _checkingBoxes = false;
}

void Tutorial::ShowPhase2() {
  Detach();
  LogStep(kSlipIntro, 0);
  FreezeLevel(true, false);
  HideHud(true);
  ToggleInteract(false);
  SetActive(_propBooster, true);
  if (Popup* panel = _getPopup.Get()) {
    panel->gameObject()->SetActive(true);
    panel->OnShow();
  }
  LevelController* level = RunningLevel();
  // Cleared first, so a level without tutorial boxes does not keep the box of an earlier run.
  _highlightBox = nullptr;
  if (level && !level->GetTutorialBoxes().empty()) _highlightBox = level->GetTutorialBoxes().front();
}

void Tutorial::OnClickPropBooster() {
  SetActive(_propBooster, false);
  FreezeLevel(false, true);
  if (GameController* controller = GameController::Instance()) controller->UseTool(Configs::TYPE_TOOL::SLIP, 3, 0.f);
  SetActive(_highlighMask, true);
  if (AmmoBox* box = _highlightBox.Get()) {
    box->ToggleHighlight(true);
    ShowHand(box, 0.15f, -0.4f);
  }
  // A repeated press must not add CompleteTutorial a second time.
  if (_waitingSlip) return;
  _waitingSlip = true;
  EventManager::OnCheckBox.Add(this, &Tutorial::CompleteTutorial);
}

// Ends phase 1 on the first OnCheckBox after the booster press; unsubscribing at once makes it run
// a single time. Saving step 2 makes IsCompleteTutorial true and closes both phases for later
// calls.
void Tutorial::CompleteTutorial() {
  EventManager::OnCheckBox.Remove(this, &Tutorial::CompleteTutorial);
  _waitingSlip = false;
  UserData::SetTutorialStep(2);
  if (AmmoBox* box = _highlightBox.Get()) box->ToggleHighlight(false);
  LogStep(kSlipIntro, 1);
  if (GameUI* ui = GameUI::Instance()) ui->IntruduceBooster();
  SetActive(_particle, true);
  HideTutorial();
}

// Shared ending of both phases, so it also switches off objects the current phase may never have
// shown. The particle object stays active, since CompleteTutorial turns it on just before.
void Tutorial::HideTutorial() {
  if (engine::CanvasGroup* mask = _mask.Get()) mask->gameObject()->SetActive(false);
  if (engine::Transform* hand = _hand.Get()) hand->gameObject()->SetActive(false);
  SetActive(_text, false);
  SetActive(_highlighMask, false);
  _isShowing = false;
}

bool Tutorial::IsCompleteTutorial() const { return UserData::TutorialStep() > 1; }

// Kept under its own preference key and 0 until written; ShowTutorial does not consult it.
int Tutorial::Step() const { return engine::PreferencesStore::Current().GetInt(LOG_STEP_KEY, 0); }

void Tutorial::SetStep(int value) { engine::PreferencesStore::Current().SetInt(LOG_STEP_KEY, value); }

AmmoBox* Tutorial::HighlightBox() const { return _highlightBox.Get(); }

// The box must not be null: both callers test it first. The offset is added to the box's position,
// leaving z unchanged.
void Tutorial::ShowHand(AmmoBox* box, float offsetX, float offsetY) {
  engine::Transform* hand = _hand.Get();
  if (!hand) return;
  hand->gameObject()->SetActive(true);
  hand->SetPosition(box->transform()->Position() + engine::Vector3{offsetX, offsetY, 0.f});
}

// Can be called repeatedly: cleared flags turn a second call into a no-op.
void Tutorial::Detach() {
  if (_checkingBoxes) EventManager::OnCheckBox.Remove(this, &Tutorial::CheckBox);
  if (_waitingSlip) EventManager::OnCheckBox.Remove(this, &Tutorial::CompleteTutorial);
  _checkingBoxes = false;
  _waitingSlip = false;
}

// The event is given a plain pointer to this object, so a disabled tutorial must not stay
// subscribed.
void Tutorial::OnDisable() { Detach(); }

void Tutorial::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_mask));
  context.Read(fields, FIELD(_hand));
  context.Read(fields, FIELD(_text));
  context.Read(fields, FIELD(_propBooster));
  context.Read(fields, FIELD(_getPopup));
  context.Read(fields, FIELD(_highlighMask));
  context.Read(fields, FIELD(_particle));
}

namespace {

// Every program that can hold the tutorial links this file, so the gameplay's questions reach it.
class GuideSide final : public ScreenRequests::Guide {
 public:
  // Without a Tutorial instance the adapter answers "not showing", ignores requests and returns no
  // box.
  bool IsShowing() const override {
    const Tutorial* tutorial = Tutorial::Instance();
    return tutorial && tutorial->IsShowing();
  }
  void ShowTutorial(int phase) override {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ShowTutorial(phase);
  }
  AmmoBox* HighlightBox() const override {
    const Tutorial* tutorial = Tutorial::Instance();
    return tutorial ? tutorial->HighlightBox() : nullptr;
  }
};

// The initializer runs during static initialization, which installs the adapter without an
// explicit call. The static local keeps the object alive after the lambda returns, and the bool
// exists only to trigger this.
[[maybe_unused]] const bool kGuideSideInstalled = [] {
  static GuideSide side;
  ScreenRequests::Install(side);
  return true;
}();

}  // namespace
