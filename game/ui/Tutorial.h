#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

class AmmoBox;
class Popup;

// Teaches the first levels: phase 0 points at the level's tutorial boxes one after the other,
// phase 1 introduces the slip booster on the level's first tutorial box.
class Tutorial : public Singleton<Tutorial> {
 public:
  // Nothing for a phase below the saved tutorial step; phases other than 0 and 1 only mark it showing.
  void ShowTutorial(int phase);
  // Phase 0, the tap guide.
  void ShowPhase1();
  // Phase 1, the slip introduction.
  void ShowPhase2();
  // The slip panel's button.
  void OnClickPropBooster();
  bool IsCompleteTutorial() const;
  // The tutorial's logging step, kept apart from the saved progress; nothing in the game moves it.
  int Step() const;
  void SetStep(int value);

  static constexpr const char* LOG_STEP_KEY = "TutorialLogStep";

  bool IsShowing() const { return _isShowing; }
  // The box phase 1 points at; null otherwise.
  AmmoBox* HighlightBox() const;

  void OnDisable() override;

  // Fields: "_mask" (@CanvasGroup), "_hand" (@transform), "_getPopup" (@Popup), "_text",
  // "_propBooster", "_highlighMask", "_particle" (@objects).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void OnMaskShown();
  void CheckBox();
  void CompleteTutorial();
  void HideTutorial();
  void ShowHand(AmmoBox* box, float offsetX, float offsetY);
  void Detach();

  engine::Ref<engine::CanvasGroup> _mask;
  engine::Ref<engine::Transform> _hand;
  engine::Ref<engine::GameObject> _text;
  engine::Ref<engine::GameObject> _propBooster;
  engine::Ref<Popup> _getPopup;
  engine::Ref<engine::GameObject> _highlighMask;
  engine::Ref<engine::GameObject> _particle;
  std::vector<engine::Ref<AmmoBox>> _ammoBoxes;
  engine::Ref<engine::GameObject> _lastInteractedBox;
  engine::Ref<AmmoBox> _highlightBox;
  bool _isShowing = false;
  bool _checkingBoxes = false;
  bool _waitingSlip = false;
};
