#pragma once

namespace engine {

// Something with a natural size that content-size fitters and layout groups can ask for, in canvas
// units. Implemented by text, images and layout groups.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float MinWidth() const { return 0.f; }
  virtual float MinHeight() const { return 0.f; }
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight() const = 0;
};

}  // namespace engine
