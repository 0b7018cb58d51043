/*
 * Draws the engine's quads through SDL_Renderer, keeping one SDL copy of each texture in use.
 * DrawQuads gathers consecutive quads of the same texture into one vertex and index list, and
 * Flush sends that list as a single call. Upload makes or refreshes the SDL copy when a texture is
 * first drawn or its version changes. BeginFrame advances a frame counter that stamps each use,
 * and EndFrame now and then frees copies that have gone unused.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {
// EndFrame checks only every 60th frame, so a texture goes 301 to 360 frames after its last use.
constexpr int kUnusedFramesBeforeFree = 300;

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// Result = source + destination * (1 - source alpha), without multiplying the source by its alpha
// again. Half-transparent white is stored as 0.5 and gives 0.5 over black; the usual blend would
// darken it to 0.25.
SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A thousandth of a pixel absorbs the rounding that projection and rotation leave behind.
bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Upright quads go to whole pixels: the software renderer truncates position and size
// separately, which opens one-pixel seams between neighbours (nine-slice pieces).
bool Upright(const RenderQuad& q) {
  const auto& c = q.corners;
  // The first case covers unrotated and flipped quads, the second those turned by a quarter, where
  // the edge from corner 0 to corner 1 is vertical.
  return (Same(c[0].y, c[1].y) && Same(c[2].y, c[3].y) && Same(c[0].x, c[3].x) && Same(c[1].x, c[2].x)) ||
         (Same(c[0].x, c[1].x) && Same(c[2].x, c[3].x) && Same(c[0].y, c[3].y) && Same(c[1].y, c[2].y));
}
}  // namespace

struct SdlRenderBackend::Uploaded {
  SDL_Texture* texture = nullptr;
  bool premultiplied = false;  // blends premultiplied pixels; its vertex colours are premultiplied too
  // Texture version these pixels came from; a different one means they must be uploaded again.
  std::uint64_t version = 0;
  int width = 0, height = 0;
  int lastUsed = 0;
};

// Consecutive quads of one texture go out as one geometry call.
struct SdlRenderBackend::Geometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* texture = nullptr;
  bool premultiplied = false;
  // One over the texture size, which turns source pixels into the 0..1 range that SDL expects.
  float invW = 1, invH = 1;
};

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, bool allowSoftware) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (r) {
    SDL_RendererInfo info;
    // Goes by what the renderer reports about itself, not by what was asked for, and turns down a
    // software one unless it is allowed.
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) && !allowSoftware) {
      SDL_DestroyRenderer(r);
      return nullptr;
    }
  }
  if (!r && !allowSoftware) return nullptr;
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Errorf("Cannot create a renderer for the window: {}", SDL_GetError());
    return nullptr;
  }
  if (SDL_RendererInfo info; SDL_GetRendererInfo(r, &info) == 0) Log::Infof("Window renderer: SDL {}", info.name);
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(r, nullptr));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
  // At least one pixel each way, so a zero or negative size still gives a usable surface.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Errorf("Cannot create an offscreen surface: {}", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Errorf("Cannot create the software renderer: {}", SDL_GetError());
    // No backend owns the surface yet, so it has to be freed by hand here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(r, surface));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), geometry_(std::make_unique<Geometry>()) {
  // Quads without a texture take their blend mode from the renderer, so translucent ones depend on
  // this.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: destroying the renderer also frees its textures, so they go first, and the
// surface goes last because the software renderer draws into it.
SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, up] : textures_) SDL_DestroyTexture(up->texture);
  textures_.clear();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Vector2 SdlRenderBackend::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::BeginFrame() {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::Clear(Color color) {
  // Alpha is fixed at 255, so the colour's own alpha has no effect on the cleared frame.
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
  // width of 11.
  int x0 = static_cast<int>(std::floor(clip->Min().x)), y0 = static_cast<int>(std::floor(clip->Min().y));
  int x1 = static_cast<int>(std::ceil(clip->Max().x)), y1 = static_cast<int>(std::ceil(clip->Max().y));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // an empty clip hides everything
  SDL_RenderSetClipRect(renderer_, &r);
}

// Returns the SDL copy of a texture, or null if it is empty or cannot be created. The pointer
// belongs to `textures_`.
SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
  if (texture.Empty()) return nullptr;
  const int width = texture.Width(), height = texture.Height();
  auto& slot = textures_[texture.Id()];
  if (!slot) slot = std::make_unique<Uploaded>();
  Uploaded& up = *slot;
  // Stamped before the early return, so a texture drawn from the cache also counts as used.
  up.lastUsed = frame_;
  if (up.texture && up.version == texture.Version()) return up.texture;
  // An SDL texture cannot change size, so a resized one is made anew; otherwise only its pixels
  // are replaced.
  if (up.texture && (up.width != width || up.height != height)) {
    SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
  }
  if (!up.texture) {
    up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!up.texture) {
      Log::Errorf("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
      // Leaves no entry without a texture behind, and the next draw tries again. `up` refers to
      // the erased entry and must not be used after this.
      textures_.erase(texture.Id());
      return nullptr;
    }
    // Premultiplied pixels blend as they are where the renderer can; elsewhere they are divided back.
    up.premultiplied = texture.IsPremultiplied() && SDL_SetTextureBlendMode(up.texture, PremultipliedBlend()) == 0;
    // Also reached when the renderer refuses the custom blend mode; the flag is then false and the
    // pixels are converted below.
    if (!up.premultiplied) SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    up.width = width;
    up.height = height;
  }
  if (up.premultiplied) {
    // Level 0 goes out without conversion, at four bytes a pixel and with no gap between rows.
    SDL_UpdateTexture(up.texture, nullptr, texture.Levels()[0].pixels.data(), width * 4);
  } else {
    // The offscreen surface is ARGB8888; matching it keeps the software blitter on its fast path.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t p[4];
        texture.StraightPixel(x, y, p);
        // Packs alpha, red, green, blue from the highest byte down: {255, 128, 0, 255} becomes
        // 0xFFFF8000.
        argb[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint32_t>(p[3]) << 24 |
                                                        static_cast<std::uint32_t>(p[0]) << 16 |
                                                        static_cast<std::uint32_t>(p[1]) << 8 | p[2];
      }
    SDL_UpdateTexture(up.texture, nullptr, argb.data(), width * 4);
  }
  up.version = texture.Version();
  return up.texture;
}

void SdlRenderBackend::Flush() {
  Geometry& g = *geometry_;
  if (!g.indices.empty())
    SDL_RenderGeometry(renderer_, g.texture, g.vertices.data(), static_cast<int>(g.vertices.size()), g.indices.data(),
                       static_cast<int>(g.indices.size()));
  g.vertices.clear();
  g.indices.clear();
}

void SdlRenderBackend::DrawQuads(std::span<const RenderQuad> quads) {
  Geometry& g = *geometry_;
  const Texture* current = nullptr;
  // Null is a valid texture here, meaning plain colour, so a separate flag marks that no run has
  // begun.
  bool started = false;
  for (const RenderQuad& q : quads) {
    if (!started || q.texture != current) {
      // The gathered vertices belong to the previous texture and must go out before `g.texture`
      // changes.
      Flush();
      current = q.texture;
      started = true;
      g.texture = current ? Upload(*current) : nullptr;
      g.premultiplied = g.texture && textures_[current->Id()]->premultiplied;
      if (current && !g.texture) continue;
      g.invW = current ? 1.f / static_cast<float>(current->Width()) : 1.f;
      g.invH = current ? 1.f / static_cast<float>(current->Height()) : 1.f;
    }
    // Skips the rest of a run whose texture could not be uploaded; without this its quads would be
    // drawn as plain colour.
    if (current && !g.texture) continue;
    const float u0 = q.source.x * g.invW, v0 = q.source.y * g.invH;
    const float u1 = (q.source.x + q.source.width) * g.invW, v1 = (q.source.y + q.source.height) * g.invH;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const Color& k = q.color;
    // The vertex colour multiplies the texel, so it has to be premultiplied as well: white at
    // alpha 0.5 is sent as 0.5 in all four channels.
    const SDL_Color c = ToSdl(g.premultiplied ? Color{k.r * k.a, k.g * k.a, k.b * k.a, k.a} : k);
    const int base = static_cast<int>(g.vertices.size());
    const bool snap = Upright(q);
    for (int i = 0; i < 4; ++i) {
      // Neighbours that share an edge round it to the same pixel. Rotated quads keep their exact
      // corners, as rounding would bend them.
      Vector2 p = snap ? Vector2{std::round(q.corners[i].x), std::round(q.corners[i].y)} : q.corners[i];
      g.vertices.push_back({{p.x, p.y}, c, uv[i]});
    }
    // Two triangles per quad, offset by the vertices already gathered: the second quad uses 4, 5,
    // 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) g.indices.push_back(base + i);
  }
  // Nothing stays pending after the call, so a later clip change or clear cannot affect these
  // quads.
  Flush();
}

bool SdlRenderBackend::ReadPixels(Image& out) {
  Vector2 size = OutputSize();
  Image img(static_cast<int>(size.x), static_cast<int>(size.y));
  if (img.Empty()) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
    Log::Errorf("Cannot read the frame's pixels: {}", SDL_GetError());
    return false;
  }
  // Sets every fourth byte, the alpha, so that the image comes out opaque whatever blending left
  // there.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  // `out` is written only on success; after a failure it keeps its old contents.
  out = std::move(img);
  return true;
}

void SdlRenderBackend::EndFrame() {
  SDL_RenderPresent(renderer_);
  if (frame_ % 60 == 0) PruneTextures();
}

void SdlRenderBackend::PruneTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A copy last used in frame 100 survives the check at frame 360 and is freed at frame 420.
    if (frame_ - it->second->lastUsed > kUnusedFramesBeforeFree) {
      SDL_DestroyTexture(it->second->texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
