/*
 * Records each frame's duration in a ring of 60 slots and rewrites the label whenever the ring
 * wraps.
 */
#include "game/ui/UIElement/FpsMono.h"

#include <algorithm>
#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

FpsMono::Fps FpsMono::GetFps(float samplingSeconds) const {
  const int samples = static_cast<int>(samplingSeconds * RING_SIZE);
  Fps fps;
  float sum = 0.f;
  for (int i = 0; i < samples; ++i) {
    // The index names the next slot to write, so one before it is the newest. Adding RING_SIZE
    // keeps the remainder non-negative: -1 becomes 59.
    const int index = ((_deltaTimeIndex - 1 - i) % RING_SIZE + RING_SIZE) % RING_SIZE;
    const float delta = _deltaTimes[static_cast<std::size_t>(index)];
    // Tested before adding: at 0.03 s per frame, 33 frames sum to 0.99, so a 34th counts. The
    // maximum and average still cover all samples.
    if (sum < samplingSeconds) ++fps.frameCount;
    sum += delta;
    fps.maxDeltaTime = std::max(fps.maxDeltaTime, delta);
  }
  if (samples > 0) fps.averageDeltaTime = sum / static_cast<float>(samples);
  return fps;
}

void FpsMono::Update() {
  _deltaTimes[static_cast<std::size_t>(_deltaTimeIndex)] = engine::Time::DeltaTime();
  _deltaTimeIndex = (_deltaTimeIndex + 1) % RING_SIZE;
  if (_deltaTimeIndex != 0) return;
  const Fps fps = GetFps(1.f);
  if (engine::Text* text = _txtFps.Get()) text->SetText("FPS: " + std::to_string(fps.frameCount));
}

void FpsMono::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_txtFps));
}
