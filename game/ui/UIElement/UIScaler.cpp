/*
 * Decides once, on waking, which side the canvas scaler follows: 1080 by 1920 gives 1.78, above
 * 1.7, so it stores 0 for width.
 */
#include "game/ui/UIElement/UIScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"

void UIScaler::Awake() {
  engine::CanvasScaler* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
  const engine::Vector2 screen = engine::Input::ScreenSize();
  if (!scaler || screen.x <= 0.f) return;
  scaler->SetMatchWidthOrHeight(screen.y / screen.x <= TALL_ASPECT ? 1.f : 0.f);
}
