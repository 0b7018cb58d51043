#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// Small steps the screens repeat.
struct UIHelpers {
  // Shows or hides an authored part; a part that is not there is left alone.
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  // The button sound at full volume, when the scene has a sound manager.
  static void PlayClickSound();
};
