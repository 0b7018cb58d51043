#pragma once
#include <functional>
#include <string_view>

#include "Utils/Singleton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class SwitchScene;

// The UI root of a scene: owns the popups, counters and covers, and forwards to the scene
// transition.
class UIManager : public Singleton<UIManager> {
 public:
  // Covers (isShow) or reveals the screen and runs `callback` once the animation ends;
  // isAutoHide reopens by itself after a cover. Nothing, and no callback, without a transition.
  void ShowSwitchScene(bool isShow, bool isAutoHide, std::function<void()> callback);

  // The level's outcome popups ("Popups/WinPopup", "Popups/ContinuePopup"): created on the first
  // show, then reused; each show activates the popup in front of its siblings.
  void ShowWinPopup();
  void ShowContinuePopup(bool isEnableUnlock);

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::GameObject* ShowPopup(engine::Ref<engine::GameObject>& cached, std::string_view resource);

  engine::Ref<engine::GameObject> _winPopup;
  engine::Ref<engine::GameObject> _continuePopup;
  engine::Ref<SwitchScene> _switchScene;
};
