#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// DejaVu Sans (regular or bold) at one pixel size, through SDL2_ttf. Faces are opened on first use
// from <assets>/fonts (falling back to the system's copy) and kept for the process.
class Font {
 public:
  // Null, with one error line for the process, when the font cannot be loaded.
  static Font* Get(bool bold, int pixelSize);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int PixelSize() const { return size_; }
  // Advance width of a UTF-8 string, in pixels.
  float Width(std::string_view utf8) const;
  // Distance between baselines, in pixels.
  float LineHeight() const;
  // The glyphs' coverage, one byte a pixel, one line: as wide as Width and as tall as LineHeight.
  struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
  };
  Coverage Rasterize(std::string_view utf8) const;

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, int size);
  std::unique_ptr<Face> face_;
  int size_;
};

}  // namespace engine
