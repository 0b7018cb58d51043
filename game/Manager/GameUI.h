#pragma once
#include <vector>

#include "Utils/Singleton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

// The level HUD: shown and hidden as a whole, the danger warning frame, the hard-level banner and
// the 1x/2x level speed.
class GameUI : public Singleton<GameUI> {
 public:
  // Every HUD object of _uIObj active exactly when not hidden.
  void HideAllUI(bool isHide);
  // Changes the frame only when its state differs.
  void ShowWarningFrame(bool isShow);
  void ShowHardLevelBanner();
  // 1x -> 2x -> 1x; applies the speed to the level and relabels the button.
  void ChangeSpeed();
  // Fits both cameras to the screen's aspect (portrait 3:2 to 2:1).
  void CalculateCameraSize();

  int Speed() const { return _speed; }

  void Start() override;

  // Fields: "_uIObj" (@objects), "_warningFrame", "_hardLevelBanner", "_speedText" (@Text),
  // "_mainCamera", "_uiCamera" (@Camera).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  std::vector<engine::Ref<engine::GameObject>> _uIObj;
  engine::Ref<engine::Camera> _uiCamera;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Text> _speedText;
  engine::Ref<engine::GameObject> _warningFrame;
  engine::Ref<engine::GameObject> _hardLevelBanner;
  int _speed = 1;
};
