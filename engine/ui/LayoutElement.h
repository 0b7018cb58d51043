#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// Per-object layout overrides. Negative sizes are unset; an ignored object is left where it is by
// its parent's layout group and takes no space in it.
class LayoutElement final : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  float MinWidth() const { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float MinHeight() const { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }

  // Fields: "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.f;
  float minHeight_ = -1.f;
  float preferredWidth_ = -1.f;
  float preferredHeight_ = -1.f;
};

}  // namespace engine
