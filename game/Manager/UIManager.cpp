/*
 * Forwards screen transitions to the scene's SwitchScene and shows the outcome popups. Both popup
 * methods go through ShowPopup, which loads and instantiates a popup on first use and keeps it in
 * the member passed to it.
 */
#include "Manager/UIManager.h"

#include <utility>

#include "UI/UIElement/SwitchScene.h"
#include "engine/content/Instantiate.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void UIManager::ShowSwitchScene(bool isShow, bool isAutoHide, std::function<void()> callback) {
  if (SwitchScene* switchScene = _switchScene.Get()) switchScene->ShowSwitchEffect(isShow, isAutoHide, std::move(callback));
}

void UIManager::ShowWinPopup() { ShowPopup(_winPopup, "Popups/WinPopup"); }

void UIManager::ShowContinuePopup(bool isEnableUnlock) {
  // A null result means no popup could be shown, so nothing is logged about the unlock offer.
  if (!ShowPopup(_continuePopup, "Popups/ContinuePopup")) return;
  engine::Log::Infof("Continue popup, unlock offer: {}", isEnableUnlock);
}

// `cached` is a reference to the member, so the instance stored here is found again by the next
// call. When the template is missing it stays empty, and the next show tries the load again.
engine::GameObject* UIManager::ShowPopup(engine::Ref<engine::GameObject>& cached, std::string_view resource) {
  if (!cached) {
    engine::GameObject* original = engine::Resources::LoadTemplate(resource);
    if (!original) {
      engine::Log::Warningf("UIManager: popup {} is not packaged", resource);
      return nullptr;
    }
    cached = engine::Instantiate(original, transform());
  }
  engine::GameObject* popup = cached.Get();
  if (!popup) return nullptr;
  popup->SetActive(true);
  popup->transform()->SetAsLastSibling();
  return popup;
}

void UIManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, "_switchScene", _switchScene);
}
