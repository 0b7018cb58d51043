#include "engine/render/PngFile.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {

namespace {
void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  Put32(out, static_cast<std::uint32_t>(
                 crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start))));
}

// Rows [y0, y1) with the "up" filter, deflated as a raw stream that ends on a byte boundary (the
// last strip ends the stream), so strips made on separate threads join into one zlib stream.
struct Strip {
  std::string deflated;
  uLong adler = 1;
  uLong length = 0;
  bool ok = false;
};

void Deflate(const Image& image, int y0, int y1, bool last, Strip& out) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  // Row by row through small buffers: a whole filtered copy of the frame would raise the peak.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<Bytef> filtered(row + 1);
  std::vector<Bytef> buffer(1 << 16);
  bool ok = true;
  auto pump = [&](int flush) {
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      const int result = deflate(&z, flush);
      ok = ok && result != Z_STREAM_ERROR;
      out.deflated.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (ok && z.avail_out == 0);
  };
  for (int y = y0; y < y1 && ok; ++y) {
    const std::uint8_t* cur = image.Pixel(0, y);
    filtered[0] = y == 0 ? 0 : 2;
    if (y == 0) {
      std::memcpy(filtered.data() + 1, cur, row);
    } else {
      const std::uint8_t* up = image.Pixel(0, y - 1);
      for (std::size_t i = 0; i < row; ++i) filtered[1 + i] = static_cast<Bytef>(cur[i] - up[i]);
    }
    out.adler = adler32(out.adler, filtered.data(), static_cast<uInt>(filtered.size()));
    out.length += static_cast<uLong>(filtered.size());
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    pump(Z_NO_FLUSH);
  }
  pump(last ? Z_FINISH : Z_SYNC_FLUSH);
  out.ok = ok;
  deflateEnd(&z);
}
}  // namespace

// Our own writer: the frame is compressed in strips on several threads (a saved frame is what
// start-up and automation wait for), and the pixels are stored exactly.
bool PngFile::Save(const Image& image, const std::string& path) {
  if (image.Empty()) {
    Log::Errorf("Cannot save an empty image to {}", path);
    return false;
  }
  const int strips = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  const int rows = (image.height + strips - 1) / strips;
  std::vector<Strip> parts(static_cast<std::size_t>((image.height + rows - 1) / rows));
  {
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const int y0 = static_cast<int>(i) * rows;
      threads.emplace_back([&image, &parts, i, y0, rows] {
        Deflate(image, y0, std::min(image.height, y0 + rows), i + 1 == parts.size(), parts[i]);
      });
    }
    Deflate(image, 0, std::min(image.height, rows), parts.size() == 1, parts[0]);
    for (auto& t : threads) t.join();
  }
  std::string idat = {static_cast<char>(0x78), static_cast<char>(0x9C)};
  uLong adler = 1;
  for (const Strip& part : parts) {
    if (!part.ok) {
      Log::Errorf("Cannot save {}: compression failed", path);
      return false;
    }
    idat += part.deflated;
    adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.length));
  }
  Put32(idat, static_cast<std::uint32_t>(adler));
  std::string header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header += std::string{8, 6, 0, 0, 0};  // 8-bit RGBA, deflate, no interlace
  std::string file = "\x89PNG\r\n\x1a\n";
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", idat);
  Chunk(file, "IEND", {});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(file.data(), 1, file.size(), f) == file.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) Log::Errorf("Cannot save {}: {}", path, std::strerror(errno));
  return ok;
}

std::optional<Image> PngFile::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Errorf("Cannot load {}: {}", path, IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Errorf("Cannot convert {}: {}", path, SDL_GetError());
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.Pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
