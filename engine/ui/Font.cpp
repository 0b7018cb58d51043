/*
 * Opens DejaVu faces through SDL_ttf and answers for text width, line spacing and glyph coverage.
 * Font::Get is the way in: it starts the library once, reads the style's file into memory, opens a
 * face over that memory and stores the Font in a process-wide table. The pointer it hands out
 * belongs to that table, so callers must not delete it. Width remembers its results per face,
 * while Rasterize renders anew on each call. At exit the faces close before SDL_ttf shuts down.
 */
#include "engine/ui/Font.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Transparent hashing lets a measure look up a string_view without building a string.
struct MeasuredHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

// One face holds one style at one size, so the text alone is enough as the key of its width memo.
struct Font::Face {
  TTF_Font* font = nullptr;
  // Widths already measured: labels are measured again on every layout, and shaping is the cost.
  mutable std::unordered_map<std::string, float, MeasuredHash, std::equal_to<>> widths;
};

namespace {
// Owns every open face and the library; torn down at process exit.
struct Library {
  bool initTried = false;
  bool ready = false;
  bool reportedMissing = false;
  std::map<std::pair<bool, int>, std::unique_ptr<Font>> fonts;
  // Each style's file, read once: faces opened over memory read glyphs without a seek per glyph.
  std::vector<char> files[2];
  ~Library() {
    // Faces must close while SDL_ttf is still running; left to member destruction they would close
    // after TTF_Quit. The file buffers are destroyed after this body, so they outlast the faces
    // reading from them.
    fonts.clear();
    if (ready) TTF_Quit();
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

// The copy among the resources wins over the system's; an empty string means neither exists.
std::string FontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  if (auto p = Resources::Locate(std::string("fonts/") + file); p && std::filesystem::exists(*p)) return p->string();
  std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
  return std::filesystem::exists(system) ? system : std::string();
}

bool ReadWhole(const std::string& path, std::vector<char>& out) {
  // Opening at the end makes tellg give the file's size; it gives -1 on failure, which the size
  // check rejects along with an empty file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamsize size = in.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  // A short read empties the buffer, so a partial file never reaches SDL_ttf and the caller's
  // empty() test covers this failure too.
  if (!in.read(out.data(), size)) out.clear();
  return !out.empty();
}

// A bounded memo: past this many distinct strings it starts afresh rather than growing.
constexpr std::size_t kMaxRememberedWidths = 4096;

// SDL_ttf wants NUL-terminated text.
std::string Terminated(std::string_view utf8) { return std::string(utf8); }
}  // namespace

Font::Font(std::unique_ptr<Face> face, int size) : face_(std::move(face)), size_(size) {}

Font::~Font() {
  if (face_ && face_->font) TTF_CloseFont(face_->font);
}

Font* Font::Get(bool bold, int pixelSize) {
  Library& lib = Lib();
  // Clamped before the key is built, so sizes 0 and 1 share one face.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(bold, pixelSize);
  if (auto it = lib.fonts.find(key); it != lib.fonts.end()) return it->second.get();
  // A failed start is not tried again: later calls stop at the ready check without another log
  // line.
  if (!lib.initTried) {
    lib.initTried = true;
    lib.ready = TTF_Init() == 0;
    if (!lib.ready) Log::Errorf("Text: SDL_ttf failed to start: {}", TTF_GetError());
  }
  if (!lib.ready) return nullptr;
  std::vector<char>& file = lib.files[bold ? 1 : 0];
  const std::string path = file.empty() ? FontPath(bold) : std::string();
  // One buffer serves every size of a style. After a failed read it stays empty, so the next Get
  // looks for the file again. Once a face is open the buffer must not be resized or moved, because
  // the face reads straight from it.
  if (file.empty() && !path.empty()) ReadWhole(path, file);
  TTF_Font* font = file.empty()
                       ? nullptr
                       : TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, pixelSize);
  if (!font) {
    if (!lib.reportedMissing)
      Log::Errorf("Text: cannot open DejaVu Sans{} ({}); text measures roughly and is not drawn", bold ? " Bold" : "",
                  file.empty() ? "file not found" : TTF_GetError());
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
  auto& widths = face_->widths;
  if (auto it = widths.find(utf8); it != widths.end()) return it->second;
  int w = 0, h = 0;
  // A failed measurement returns 0 without being remembered, so the next call measures again.
  if (TTF_SizeUTF8(face_->font, Terminated(utf8).c_str(), &w, &h) != 0) return 0.f;
  if (widths.size() >= kMaxRememberedWidths) widths.clear();
  widths.emplace(std::string(utf8), static_cast<float>(w));
  return static_cast<float>(w);
}

float Font::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(face_->font)); }

Font::Coverage Font::Rasterize(std::string_view utf8) const {
  if (utf8.empty()) return {};
  // Drawn in white, so the colour channels carry nothing and the alpha channel holds the coverage.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face_->font, Terminated(utf8).c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return {};
  // Blended glyphs come as ARGB8888; anything else is converted to it first.
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  // Equal pointers mean no conversion took place and the surface is still needed. A failed
  // conversion also passes here, which frees the source before the early return.
  if (argb != glyphs) SDL_FreeSurface(glyphs);
  if (!argb) return {};
  Coverage out{argb->w, argb->h, std::vector<std::uint8_t>(static_cast<std::size_t>(argb->w) * argb->h)};
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Surface rows lie pitch bytes apart, which may exceed width * 4, while the output is packed
    // with exactly width bytes a row.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    std::uint8_t* dst = out.alpha.data() + static_cast<std::size_t>(y) * argb->w;
    // ARGB8888 is a packed 32-bit value with alpha in the top byte: 0x80FFFFFF gives 0x80, or 128.
    for (int x = 0; x < argb->w; ++x) dst[x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace engine
