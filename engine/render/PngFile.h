#pragma once
#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

// PNG files: written with libpng at its fastest settings (a screenshot is often the last thing a
// run waits for) and read with libpng. Errors are logged and reported as false / nullopt.
struct PngFile {
  static bool Save(const Image& image, const std::string& path);
  static std::optional<Image> Load(const std::string& path);
};

}  // namespace engine
