#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

// The layout pass: content-size fitters and layout groups of a subtree, children before parents,
// so a group sees its children's fitted sizes and a fitter its group's preferred size.
struct LayoutRebuilder {
  // Lays out the subtree of `rect` now instead of at the next frame's pass.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The pass over an active subtree (the canvas system runs it on every root canvas each frame).
  static void Rebuild(GameObject& root);

  // An object's LayoutElement size when set, else the largest its layout sources ask for.
  static float GetPreferredSize(const GameObject& object, RectTransform::Axis axis);
  static float GetMinSize(const GameObject& object, RectTransform::Axis axis);
};

}  // namespace engine
