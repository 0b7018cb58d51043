#pragma once
#include "engine/anim/SkeletonPose.h"

#include <string>

namespace engine {

// Puts a skeleton's pose on screen. The skeleton components own one; the world one draws through
// a child sprite renderer, and the UI module may install one that draws through its own images.
class SkeletonVisual {
 public:
  virtual ~SkeletonVisual() = default;
  virtual void Apply(const SkeletonPose& pose) = 0;
  virtual void SetSorting(const std::string& sortingLayer, int sortingOrder) = 0;
  // Removes what it created (the owner is going away on its own, or the visual is replaced).
  virtual void Release() = 0;
};

}  // namespace engine
