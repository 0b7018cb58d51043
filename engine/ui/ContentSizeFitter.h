#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (text, image or layout group on the same
// object), per axis. Applied in the layout pass, children before parents.
class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  ContentSizeFitter();

  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode m) { horizontal_ = m; }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode m) { vertical_ = m; }

  void SetLayoutHorizontal();
  void SetLayoutVertical();

  // Fields: "horizontalFit", "verticalFit" ("Unconstrained" | "MinSize" | "PreferredSize").
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
