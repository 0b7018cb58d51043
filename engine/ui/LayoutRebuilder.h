#pragma once
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Component;
class GameObject;

// The layout pass: content-size fitters and layout groups of a subtree, children before parents,
// so a group sees its children's fitted sizes and a fitter its group's preferred size.
struct LayoutRebuilder {
  // Lays out the subtree of `rect` now instead of at the next frame's pass.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The pass over an active subtree (the canvas system runs it on every root canvas each frame).
  static void Rebuild(GameObject& root);

  // Fitters and groups report themselves when made, so the frame's pass walks only the branches
  // that hold one instead of every object under every canvas.
  static void Track(const Component& source);
  // Every object holding a tracked fitter or group on an active branch, with its ancestors, sorted
  // (by address), into `out`: what the pass has to walk until the tree next changes.
  static void CollectBranches(std::vector<const GameObject*>& out);
  static bool InBranches(const GameObject& object, const std::vector<const GameObject*>& branches);
  // Rebuild restricted to `branches` (CollectBranches of this moment): the same calls in the same
  // order, the empty subtrees not walked.
  static void Rebuild(GameObject& root, const std::vector<const GameObject*>& branches);

  // An object's LayoutElement size when set, else the largest its layout sources ask for.
  static float GetPreferredSize(const GameObject& object, RectTransform::Axis axis);
  static float GetMinSize(const GameObject& object, RectTransform::Axis axis);
};

}  // namespace engine
