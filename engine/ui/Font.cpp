#include "engine/ui/Font.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace engine {

struct Font::Face {
  TTF_Font* font = nullptr;
};

namespace {
// Owns every open face and the library; torn down at process exit.
struct Library {
  bool initTried = false;
  bool ready = false;
  bool reportedMissing = false;
  std::map<std::pair<bool, int>, std::unique_ptr<Font>> fonts;
  ~Library() {
    fonts.clear();
    if (ready) TTF_Quit();
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

std::string FontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  if (auto p = Resources::Locate(std::string("fonts/") + file); p && std::filesystem::exists(*p)) return p->string();
  std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
  return std::filesystem::exists(system) ? system : std::string();
}

// SDL_ttf wants NUL-terminated text.
std::string Terminated(std::string_view utf8) { return std::string(utf8); }
}  // namespace

Font::Font(std::unique_ptr<Face> face, int size) : face_(std::move(face)), size_(size) {}

Font::~Font() {
  if (face_ && face_->font) TTF_CloseFont(face_->font);
}

Font* Font::Get(bool bold, int pixelSize) {
  Library& lib = Lib();
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(bold, pixelSize);
  if (auto it = lib.fonts.find(key); it != lib.fonts.end()) return it->second.get();
  if (!lib.initTried) {
    lib.initTried = true;
    lib.ready = TTF_Init() == 0;
    if (!lib.ready) Log::Errorf("Text: SDL_ttf failed to start: {}", TTF_GetError());
  }
  if (!lib.ready) return nullptr;
  const std::string path = FontPath(bold);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (!lib.reportedMissing)
      Log::Errorf("Text: cannot open DejaVu Sans{} ({}); text measures roughly and is not drawn", bold ? " Bold" : "",
                  path.empty() ? "file not found" : TTF_GetError());
    lib.reportedMissing = true;
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->font = font;
  auto made = std::unique_ptr<Font>(new Font(std::move(face), pixelSize));
  Font* raw = made.get();
  lib.fonts.emplace(key, std::move(made));
  return raw;
}

float Font::Width(std::string_view utf8) const {
  if (utf8.empty()) return 0.f;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face_->font, Terminated(utf8).c_str(), &w, &h) != 0) return 0.f;
  return static_cast<float>(w);
}

float Font::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(face_->font)); }

Image Font::Rasterize(std::string_view utf8) const {
  if (utf8.empty()) return {};
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face_->font, Terminated(utf8).c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return {};
  Image out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.Pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine
