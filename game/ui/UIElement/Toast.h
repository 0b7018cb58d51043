#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// A short floating message: pops, rises, fades and destroys itself, all in real time.
class Toast : public engine::Component {
 public:
  static constexpr float POP_SCALE = 1.3f;
  static constexpr float POP_DURATION = 0.25f;
  static constexpr float FADE_DURATION = 0.5f;

  // Shows `mess`, rises by `height` local units and lives `time` seconds.
  void ShowToast(std::string mess, float height, float time);
  float Duration() const { return _duration; }

  // Fields: "_text" (@Text), "_canvasGroup" (@CanvasGroup).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _duration = 3.f;
};
