#pragma once
#include <array>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows the frame rate as "FPS: n" once per 60 frames, counting the newest frames that fit in the
// last second.
class FpsMono : public engine::Component {
 public:
  static constexpr int RING_SIZE = 60;

  struct Fps {
    int frameCount = 0;
    float maxDeltaTime = 0.f;
    float averageDeltaTime = 0.f;
  };

  // Walks the newest samplingSeconds x 60 entries backwards: each is counted while the newer ones
  // sum to less than samplingSeconds, so the entry that crosses the limit still counts.
  Fps GetFps(float samplingSeconds) const;

  void Update() override;
  // "_txtFps": reference to the text element.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Ref<engine::Text> _txtFps;
  std::array<float, RING_SIZE> _deltaTimes{};
  int _deltaTimeIndex = 0;
};
