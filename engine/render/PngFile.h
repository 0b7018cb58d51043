#pragma once
#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

// PNG files through SDL2_image. Errors are logged and reported as false / nullopt.
struct PngFile {
  static bool Save(const Image& image, const std::string& path);
  static std::optional<Image> Load(const std::string& path);
};

}  // namespace engine
