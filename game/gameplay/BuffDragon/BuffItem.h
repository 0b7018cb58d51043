#pragma once

namespace engine {
class Component;
class SpriteRenderer;
}  // namespace engine

// Steps the three items share.
struct BuffItem {
  static constexpr int VIBRATE_MS = 50;
  static constexpr float DESTROY_DELAY = 0.5f;  // seconds of scaled time after the item's end

  // Re-parents the item under the running level's root, keeping its world placement, so it
  // outlives its node, which goes back to the pool. Left in place while no level runs.
  static void MoveUnderLevel(engine::Component& item);
  // The item's icon: its own sprite renderer, else the first one below it.
  static engine::SpriteRenderer* FindIcon(engine::Component& item);
  // World rotation none, so the icon stays upright while its node turns.
  static void KeepUpright(engine::Component& item);
  static void DestroyLater(engine::Component& item);
};
