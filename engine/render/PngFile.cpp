#include "engine/render/PngFile.h"

#include "engine/core/Log.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
struct PngError {
  char text[256] = "";
};

// libpng reports errors by longjmp: nothing with a destructor lives between the setjmp and the
// calls that may jump, only the C handles closed after it.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(error->text, sizeof error->text, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// False with the reason in `error`. The fastest compression and each row as the difference from
// its left neighbour: a few times quicker than the library defaults, for a file a fifth larger.
bool WritePng(std::FILE* file, const Image& image, PngError& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(error.text, sizeof error.text, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool PngFile::Save(const Image& image, const std::string& path) {
  if (image.Empty()) {
    Log::Errorf("Cannot save an empty image to {}", path);
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Errorf("Cannot save {}: {}", path, std::strerror(errno));
    return false;
  }
  PngError error;
  bool ok = WritePng(file, image, error);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    Log::Errorf("Cannot save {}: {}", path, error.text[0] ? error.text : "the file could not be written");
    std::remove(path.c_str());
  }
  return ok;
}

std::optional<Image> PngFile::Load(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    Log::Errorf("Cannot load {}: {}", path, png.message);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
    Log::Errorf("Cannot load {}: {}x{} is not a size we draw", path, png.width, png.height);
    png_image_free(&png);
    return std::nullopt;
  }
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    Log::Errorf("Cannot load {}: {}", path, png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
