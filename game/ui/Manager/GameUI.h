#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Prefab;
class Text;
class Transform;
}  // namespace engine

class BooterBtn;
class FrameBooster;

// The level HUD: level number, booster buttons, one countdown frame per running timed effect, the
// danger frame, the hard-level banner, the 1x/2x level speed, pause and replay, and the camera fit.
class GameUI : public Singleton<GameUI> {
 public:
  // LEVEL_START: "LEVEL {n}" and the test-configuration warning.
  void UpdateLevelText();
  // Every booster button shows its owned count again.
  void UpdateBooster();
  // Every HUD object of _uIObj active exactly when not hidden; the top bars follow (none or bar 3).
  void HideAllUI(bool isHide);
  // Extends the counting frame of that kind, or creates one under the holder.
  void ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME type, int duration);
  // Removes a frame the list still holds; a frame already removed is left alone.
  void DestroyFrameBooster(FrameBooster* frame);
  // RESET: every frame goes at once, whatever its state.
  void ResetBoosterTimeFrame();
  // Changes the frame only when its state differs.
  void ShowWarningFrame(bool isShow);
  // The banner's own template decides how long it stays.
  void ShowHardLevelBanner();
  // 1x -> 2x -> 1x; applies the speed to the level and relabels the button.
  void ChangeSpeed();
  void OnClickSpeed() { ChangeSpeed(); }
  void OnClickPause();
  void OnClickReplay();
  // Pops in every booster button but the first (the slip one the tutorial just taught).
  void IntruduceBooster();
  void ShowSpeedBtn(bool isShow);
  // Fits both cameras and the fog to the screen's aspect (portrait 3:2 to 2:1).
  void CalculateCameraSize();

  int Speed() const { return _speed; }
  const std::vector<engine::Ref<FrameBooster>>& FrameBoosterList() const { return _frameBoosterList; }

  void Start() override;
  void OnDisable() override;

  // Fields: "_levelText", "_speedText" (@Text), "_booterBtnArray" (@BooterBtn list), "_uIObj"
  // (@objects), "_uiCamera", "_mainCamera" (@Camera), "_frameBoosterHolder" (@transform),
  // "_frameBooster_Pref" (prefab with a FrameBooster), "_speedBtn", "_warningFrame",
  // "_testConfigWarning", "_hardLevelBanner" (@object), "_fog" (@CanvasGroup).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void Subscribe(bool on);
  // Lays the countdown frames out in the holder's grid, in the order they came.
  void PlaceFrames();

  engine::Ref<engine::Text> _levelText;
  std::vector<engine::Ref<BooterBtn>> _booterBtnArray;
  std::vector<engine::Ref<engine::GameObject>> _uIObj;
  engine::Ref<engine::Camera> _uiCamera;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Transform> _frameBoosterHolder;
  std::shared_ptr<const engine::Prefab> _frameBooster_Pref;
  engine::Ref<engine::Text> _speedText;
  engine::Ref<engine::GameObject> _speedBtn;
  engine::Ref<engine::GameObject> _warningFrame;
  engine::Ref<engine::CanvasGroup> _fog;
  engine::Ref<engine::GameObject> _testConfigWarning;
  engine::Ref<engine::GameObject> _hardLevelBanner;
  std::vector<engine::Ref<FrameBooster>> _frameBoosterList;
  int _speed = 1;
  bool _subscribed = false;
};
