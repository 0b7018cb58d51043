/*
 * Drives the level HUD through object references that Deserialize fills from the prefab. Each
 * reference is resolved at the moment of use and skipped when it gives null, so a missing object
 * drops only its own effect. Start fits the cameras once; a later change of screen size needs
 * another CalculateCameraSize call.
 */
#include "Manager/GameUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "Gameplay/GameController.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

void GameUI::HideAllUI(bool isHide) {
  for (const auto& ref : _uIObj)
    if (engine::GameObject* object = ref.Get()) object->SetActive(!isHide);
}

void GameUI::ShowWarningFrame(bool isShow) {
  engine::GameObject* frame = _warningFrame.Get();
  if (frame && frame->ActiveSelf() != isShow) frame->SetActive(isShow);
}

void GameUI::ShowHardLevelBanner() {
  if (engine::GameObject* banner = _hardLevelBanner.Get()) banner->SetActive(true);
}

void GameUI::ChangeSpeed() {
  // Wraps before reaching 3: from 1 the sum 2 is kept, from 2 the sum 3 becomes 1.
  _speed = _speed + 1 >= 3 ? 1 : _speed + 1;
  if (GameController* controller = GameController::Instance()) controller->UpdateLevelTimeScale(static_cast<float>(_speed));
  if (engine::Text* text = _speedText.Get()) text->SetText(fmt::format("Speed X{}", _speed));
}

void GameUI::CalculateCameraSize() {
  const engine::Vector2 screen = engine::Input::ScreenSize();
  if (screen.x <= 0.f || screen.y <= 0.f) return;
  // Height over width, held to 1.5-2, which t maps to 0-1. A 1080x1920 screen gives aspect 1.778,
  // t 0.556, side 7.583, size 6.741 and y -0.056.
  const float aspect = std::clamp(screen.y / screen.x, 1.5f, 2.f);
  const float t = std::clamp((aspect - 1.5f) * 2.f, 0.f, 1.f);
  const float side = 8.f - 0.75f * t;
  // With aspect at least 1.5, side * aspect is the larger term.
  const float size = std::max(side, side * aspect) / 2.f;
  const engine::Vector3 position{0.f, 1.25f * t - 0.75f, -10.f};
  for (const auto& ref : {_mainCamera, _uiCamera}) {
    engine::Camera* camera = ref.Get();
    if (!camera) continue;
    camera->transform()->SetPosition(position);
    camera->SetOrthographicSize(size);
  }
}

void GameUI::Start() { CalculateCameraSize(); }

void GameUI::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, "_uIObj", _uIObj);
  context.Read(fields, "_warningFrame", _warningFrame);
  context.Read(fields, "_hardLevelBanner", _hardLevelBanner);
  context.Read(fields, "_speedText", _speedText);
  context.Read(fields, "_mainCamera", _mainCamera);
  context.Read(fields, "_uiCamera", _uiCamera);
}
