/*
 * Stores a packed atlas, and the list of resized copies a first frame asked for, in binary files
 * that a later start can load. Both kinds share one frame: WriteFile puts a 32-byte header before
 * the payload an Out produces, and OpenFile checks that header before an In reads the payload back
 * in the same order. Out and In build the same checksum as they go, and a reader hands out its
 * result only after the sums agree. Values are stored in the machine's own byte order. A failed
 * read gives no value, and the atlas then does without the file.
 */
#include "engine/render/SpriteAtlasCache.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/WorkerPool.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

namespace engine {
namespace {
// OpenFile compares the first eight bytes with the magic it is given, so neither kind of file is
// taken for the other. KeyOf hashes kMagic too, so a change to it also changes the keys.
constexpr char kMagic[8] = {'D', 'C', 'A', 'T', 'L', 'A', 'S', '2'};
constexpr char kSizesMagic[8] = {'D', 'C', 'S', 'I', 'Z', 'E', 'S', '2'};
// Pixels are summed in pieces of this size, each on its own, so a start checks them on several threads.
constexpr std::size_t kPiece = std::size_t{1} << 20;
// Limits for numbers read from a file: 67,108,864 pixels of resized copies in all, 16,384 pixels a
// side, and 1,048,576 reports or sprites.
constexpr std::uint64_t kMaxAheadPixels = 64u << 20;
constexpr std::uint32_t kMaxSide = 1u << 14;
constexpr std::uint32_t kMaxCount = 1u << 20;

// 64-bit FNV-1a over bytes for the small description texts.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

// Four words at a time in four independent lanes over the payload (tens of MB: bytewise, or one
// lane's chain of multiplies, would cost a start-up much of its budget). Bytes arrive in pieces of
// any size; a partial block waits for the next piece.
class Checksum {
 public:
  // The value does not depend on how the bytes are split. After 40 bytes one 32-byte block is done
  // and 8 wait; 24 more complete the second block, just as 64 at once would.
  void Add(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0 && fill_ > 0) {
      Byte(*p++);
      --size;
    }
    // Whenever this loop runs fill_ is 0, so block_ may be overwritten; the copy also spares p any
    // alignment need.
    for (; size >= sizeof block_; size -= sizeof block_, p += sizeof block_) {
      std::memcpy(block_, p, sizeof block_);
      Block();
    }
    while (size-- > 0) Byte(*p++);
  }
  // Folds in the block count, the lanes and the waiting bytes without changing them, so more data
  // may follow. Only the first fill_ bytes of block_ count; those behind them are left over from
  // earlier blocks.
  std::uint64_t Value() const {
    std::uint64_t h = count_ * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 4; ++i) h = (h ^ lanes_[i]) * 0x100000001B3ull + static_cast<std::uint64_t>(i);
    for (std::size_t i = 0; i < fill_; ++i)
      h = (h ^ reinterpret_cast<const std::uint8_t*>(block_)[i]) * 0x100000001B3ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
  }

 private:
  void Byte(std::uint8_t b) {
    reinterpret_cast<std::uint8_t*>(block_)[fill_] = b;
    if (++fill_ == sizeof block_) {
      Block();
      fill_ = 0;
    }
  }
  void Block() {
    for (int i = 0; i < 4; ++i) {
      std::uint64_t h = (lanes_[i] ^ (block_[i] * 0x87C37B91114253D5ull)) * 0x4CF5AD432745937Full;
      // A multiply carries bits only upwards; rotating left by 31 brings the high ones down for
      // the next round.
      lanes_[i] = (h << 31) | (h >> 33);
    }
    ++count_;
  }
  std::uint64_t lanes_[4] = {0x2545F4914F6CDD1Dull, 0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                             0x165667B19E3779F9ull};
  std::uint64_t block_[4] = {};
  std::uint64_t count_ = 0;
  std::size_t fill_ = 0;
};

// The payload's checksum: the small fields summed in order, and the pixels in pieces (each piece's
// own sum, in order); both together name the payload.
struct PayloadSum {
  Checksum fields;
  Checksum pieces;
  // Writer and reader must cut alike: a 2048 x 2048 level is 16 MiB and gives 16 pieces, its half
  // gives 4, and each level starts a new piece.
  void AddPiece(const void* data, std::size_t size) {
    Checksum piece;
    piece.Add(data, size);
    const std::uint64_t value = piece.Value();
    pieces.Add(&value, sizeof value);
  }
  std::uint64_t Value() const {
    const std::uint64_t both[2] = {fields.Value(), pieces.Value()};
    Checksum sum;
    sum.Add(both, sizeof both);
    return sum.Value();
  }
};

// Writes the payload and sums it in one pass. The first short write clears ok_ for good and later
// calls write nothing, so the caller can test ok once at the end.
class Out {
 public:
  explicit Out(std::FILE* f) : f_(f) {}
  void Bytes(const void* p, std::size_t n) {
    sum_.fields.Add(p, n);
    Write(p, n);
  }
  // Pixels: summed piece by piece.
  void Pixels(const void* p, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    for (std::size_t at = 0; at < n; at += kPiece) sum_.AddPiece(bytes + at, std::min(kPiece, n - at));
    Write(p, n);
  }
  void U32(std::uint32_t v) { Bytes(&v, 4); }
  void F32(float v) { Bytes(&v, 4); }
  void Str(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  bool ok() const { return ok_; }
  std::uint64_t Sum() const { return sum_.Value(); }

 private:
  void Write(const void* p, std::size_t n) { ok_ = ok_ && std::fwrite(p, 1, n, f_) == n; }
  std::FILE* f_;
  PayloadSum sum_;
  bool ok_ = true;
};

// Reads what Out wrote, never past the payload size from the header. After a failure ok_ stays
// false and later reads give 0 or an empty string, so callers can read several fields and test ok
// afterwards.
class In {
 public:
  In(std::FILE* f, std::uint64_t left) : f_(f), left_(left) {}
  bool Bytes(void* p, std::size_t n) {
    if (!ok_ || n > left_ || std::fread(p, 1, n, f_) != n) return ok_ = false;
    left_ -= n;
    sum_.fields.Add(p, n);
    return true;
  }
  // Pixels to be read later, by ReadPixels: skipped here, their place in the file noted.
  bool Pixels(void* p, std::size_t n) {
    // left_ is checked because a seek beyond the end of a file can succeed. The buffer behind p
    // must stay where it is until ReadPixels fills it.
    const long at = std::ftell(f_);
    if (!ok_ || n > left_ || at < 0 || std::fseek(f_, static_cast<long>(n), SEEK_CUR) != 0) return ok_ = false;
    left_ -= n;
    pending_.push_back({static_cast<std::uint8_t*>(p), static_cast<std::uint64_t>(at), n});
    return true;
  }
  // Reads the pixels noted, on the start-up pool's threads and this one, and sums them.
  bool ReadPixels() {
    if (!ok_) return false;
    std::vector<Pending> pieces;  // the noted stretches cut to the pieces their sums are made of
    for (const Pending& p : pending_)
      for (std::size_t at = 0; at < p.size; at += kPiece)
        pieces.push_back({p.to + at, p.at + at, std::min(kPiece, p.size - at)});
    std::vector<std::uint64_t> sums(pieces.size());
    // One char per piece, as vector<bool> packs neighbours into one byte and threads writing side
    // by side would race.
    std::vector<char> read(pieces.size(), 0);
    const int fd = ::fileno(f_);
    WorkerPool::Startup().ParallelFor(pieces.size(), [&](std::size_t i) {
      const Pending& piece = pieces[i];
      std::size_t done = 0;
      while (done < piece.size) {
        // pread takes its own offset, so threads share the descriptor without moving a common file
        // position. It may return less than asked, hence the loop; 0 is the end of the file and
        // leaves read[i] at 0.
        const ssize_t n = ::pread(fd, piece.to + done, piece.size - done, static_cast<off_t>(piece.at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
      }
      Checksum sum;
      sum.Add(piece.to, piece.size);
      sums[i] = sum.Value();
      read[i] = 1;
    });
    // The sums are folded in on this thread in file order, whichever piece finished first, to
    // match the order of AddPiece in Out.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (!read[i]) return ok_ = false;
      sum_.pieces.Add(&sums[i], sizeof sums[i]);
    }
    pending_.clear();
    return true;
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    Bytes(&v, 4);
    return v;
  }
  float F32() {
    float v = 0;
    Bytes(&v, 4);
    return v;
  }
  std::string Str() {
    const std::uint32_t n = U32();
    if (n > 4096) ok_ = false;
    std::string s(ok_ ? n : 0, '\0');
    Bytes(s.data(), s.size());
    return s;
  }
  bool Fail() { return ok_ = false; }
  bool ok() const { return ok_; }
  std::uint64_t Left() const { return left_; }
  std::uint64_t Sum() const { return sum_.Value(); }

 private:
  struct Pending {
    std::uint8_t* to;
    std::uint64_t at;
    std::size_t size;
  };
  std::FILE* f_;
  std::uint64_t left_;
  PayloadSum sum_;
  std::vector<Pending> pending_;
  bool ok_ = true;
};

struct FileCloser {
  // Gives no word of a failed close, so WriteFile flushes and checks before it lets the file go.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Header (magic, key, payload size, payload checksum), then what `payload` writes; to a temporary
// name renamed over `path` once whole.
bool WriteFile(const std::string& path, const char (&magic)[8], std::uint64_t key,
               const std::function<void(Out&)>& payload) {
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // The process id keeps two programs writing the same cache off each other's temporary, and
  // RemoveStaleTemporaries reads it back from the name.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  bool ok = false;
  {
    // The cache folder is the data folder's: a link or FIFO left at the temporary name is refused,
    // never written through or waited on.
    std::string refused;
    const int fd = OutsideFile::OpenToReplace(temp, refused);
    if (fd < 0) {
      // A folder that cannot be written is said by whoever prepared it; only what stands in the
      // cache's place is news.
      const auto found = std::filesystem::symlink_status(temp, ec).type();
      if (found != std::filesystem::file_type::not_found && found != std::filesystem::file_type::regular &&
          found != std::filesystem::file_type::none)
        Log::Warningf("sprite cache {} not written: {}", temp, refused);
      return false;
    }
    File f(::fdopen(fd, "wb"));
    if (!f) {
      ::close(fd);
      return false;
    }
    // The header is written last, once the payload's size and checksum are known.
    std::uint64_t header[4] = {};
    // Zeros hold the place, so the payload starts at byte 32, where OpenFile leaves the reader.
    ok = std::fwrite(header, sizeof header, 1, f.get()) == 1;
    Out out(f.get());
    payload(out);
    const long end = std::ftell(f.get());
    std::memcpy(&header[0], magic, 8);
    header[1] = key;
    // A payload of 1000 bytes ends at 1032, giving 1000 here. If ftell failed, the test of end
    // below fails the write.
    header[2] = static_cast<std::uint64_t>(end) - sizeof header;
    header[3] = out.Sum();
    ok = ok && out.ok() && end > 0 && std::fseek(f.get(), 0, SEEK_SET) == 0 &&
         std::fwrite(header, sizeof header, 1, f.get()) == 1 && std::fflush(f.get()) == 0;
  }
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) std::filesystem::remove(temp, ec);
  return ok && !ec;
}

// Opens `path` past its header when the header is ours, for `key`, and the size matches.
File OpenFile(const std::string& path, const char (&magic)[8], std::uint64_t key, std::uint64_t header[4],
              std::string& why) {
  std::error_code ec;
  // symlink_status does not follow links, so a link is turned down, and so is a FIFO before fopen
  // could wait on it.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
    why = "no cache";
    return nullptr;
  }
  const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
  File f(ec ? nullptr : std::fopen(path.c_str(), "rb"));
  // A file shorter than the 32 header bytes stops here, so the subtraction in the size test cannot
  // wrap.
  if (!f || std::fread(header, sizeof(std::uint64_t) * 4, 1, f.get()) != 1 || std::memcmp(&header[0], magic, 8) != 0) {
    why = "not a sprite cache";
    return nullptr;
  }
  if (header[1] != key) {
    why = "built from other descriptions or by other rasterising code";
    return nullptr;
  }
  if (header[2] != fileSize - sizeof(std::uint64_t) * 4) {
    why = "truncated or padded";
    return nullptr;
  }
  return f;
}
}  // namespace

std::string_view SpriteAtlasCache::CodeVersion() { return DC_RASTER_CODE_VERSION; }

std::uint64_t SpriteAtlasCache::KeyOf(const std::vector<std::pair<std::string, std::string>>& files,
                                      std::string_view codeVersion) {
  std::uint64_t h = Fnv(0xCBF29CE484222325ull, kMagic, sizeof kMagic);
  const std::uint64_t versionSize = codeVersion.size();
  h = Fnv(h, &versionSize, sizeof versionSize);
  h = Fnv(h, codeVersion.data(), codeVersion.size());
  for (const auto& [name, text] : files) {
    // Lengths go in before the contents to mark the borders: name "a" with text "bc" and name "ab"
    // with text "c" are the same bytes, but differ in 1, 2 against 2, 1. Names and order count
    // too, so callers must pass the files in a stable order.
    const std::uint64_t sizes[2] = {name.size(), text.size()};
    h = Fnv(h, sizes, sizeof sizes);
    h = Fnv(h, name.data(), name.size());
    h = Fnv(h, text.data(), text.size());
  }
  return h;
}

void SpriteAtlasCache::RemoveStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string atlas = target.filename().string() + ".tmp";
  const std::string sizes = target.filename().string() + ".sizes.tmp";
  std::error_code ec;
  // Collected first and removed after the loop, as it is unspecified whether a running iteration
  // notices removals.
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    const std::string_view rest = name.starts_with(atlas)   ? std::string_view(name).substr(atlas.size())
                                  : name.starts_with(sizes) ? std::string_view(name).substr(sizes.size())
                                                            : std::string_view();
    pid_t pid = 0;
    const auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // The part after the suffix must be a process id and nothing else: "x.tmp4711" gives 4711,
    // while "x.tmp47a" stops early and is left alone. Values of 0 or below are refused, as kill
    // would take them for process groups.
    if (rest.empty() || err != std::errc() || end != rest.data() + rest.size() || pid <= 0) continue;
    // Our own pid is a writer of this start; kill(0) failing with ESRCH means the writer is gone.
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) stale.push_back(entry.path());
  }
  for (const auto& file : stale) std::filesystem::remove(file, ec);
}

// Read takes the fields back in this very order. A changed layout needs a new kMagic, or an older
// file with the same key would be misread. Pages come before sprites so that Read can check a
// sprite's page index and rectangle against pages it already has.
bool SpriteAtlasCache::Write(const std::string& path, std::uint64_t key, const Contents& contents) {
  return WriteFile(path, kMagic, key, [&contents](Out& out) {
    out.U32(contents.ok ? 1 : 0);
    out.U32(static_cast<std::uint32_t>(contents.reports.size()));
    for (const auto& [level, text] : contents.reports) {
      out.U32(static_cast<std::uint32_t>(level));
      out.Str(text);
    }
    out.U32(static_cast<std::uint32_t>(contents.pages.size()));
    for (const auto& page : contents.pages) {
      out.U32(static_cast<std::uint32_t>(page->Levels().size()));
      for (const PremultipliedImage& level : page->Levels()) {
        out.U32(static_cast<std::uint32_t>(level.width));
        out.U32(static_cast<std::uint32_t>(level.height));
        out.Pixels(level.pixels.data(), level.pixels.size() * 4);
      }
    }
    out.U32(static_cast<std::uint32_t>(contents.sprites.size()));
    for (const Entry& e : contents.sprites) {
      out.Str(e.name);
      out.U32(e.page);
      for (float v : {e.rect.x, e.rect.y, e.rect.width, e.rect.height, e.pixelsPerUnit, e.pivot.x, e.pivot.y,
                      e.border.left, e.border.bottom, e.border.right, e.border.top})
        out.F32(v);
    }
  });
}

std::optional<SpriteAtlasCache::Contents> SpriteAtlasCache::Read(const std::string& path, std::uint64_t key,
                                                                 std::string& why) {
  std::uint64_t header[4] = {};
  File f = OpenFile(path, kMagic, key, header, why);
  if (!f) return std::nullopt;
  In in(f.get(), header[2]);
  Contents c;
  c.ok = in.U32() == 1;
  const std::uint32_t reports = in.U32();
  if (reports > kMaxCount) in.Fail();
  for (std::uint32_t i = 0; in.ok() && i < reports; ++i) {
    const std::uint32_t level = in.U32();
    if (level > static_cast<std::uint32_t>(LogLevel::Error)) in.Fail();
    std::string text = in.Str();
    c.reports.emplace_back(static_cast<LogLevel>(level), std::move(text));
  }
  const std::uint32_t pages = in.U32();
  if (pages > 1024) in.Fail();
  for (std::uint32_t i = 0; in.ok() && i < pages; ++i) {
    const std::uint32_t count = in.U32();
    if (count == 0 || count > Texture::kMaxLevel + 1) in.Fail();
    std::vector<PremultipliedImage> levels;
    for (std::uint32_t l = 0; in.ok() && l < count; ++l) {
      PremultipliedImage& level = levels.emplace_back();
      const std::uint32_t w = in.U32(), h = in.U32();
      // Each level is the half of the one before; anything else is not ours.
      const bool fits = l == 0 ? (w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide)
                               : (w == static_cast<std::uint32_t>(levels[l - 1].width) / 2 &&
                                  h == static_cast<std::uint32_t>(levels[l - 1].height) / 2 && w >= 1 && h >= 1);
      // The product is taken in 64 bits and held against the bytes left, so no level is allocated
      // that the file could not fill. Halves round down: 2048 x 100 goes to 1024 x 50, 512 x 25,
      // 256 x 12.
      if (!fits || static_cast<std::uint64_t>(w) * h * 4 > in.Left()) {
        in.Fail();
        break;
      }
      level.width = static_cast<int>(w);
      level.height = static_cast<int>(h);
      level.pixels.resize(static_cast<std::size_t>(w) * h);
      in.Pixels(level.pixels.data(), level.pixels.size() * 4);
    }
    // The pixel buffers are still unfilled here, and ReadPixels later writes to them through the
    // pointers Pixels noted, so the move into the texture must hand over their storage and not
    // copy it.
    if (in.ok()) c.pages.push_back(Texture::CreatePremultiplied(std::move(levels)));
  }
  const std::uint32_t sprites = in.U32();
  if (sprites > kMaxCount) in.Fail();
  for (std::uint32_t i = 0; in.ok() && i < sprites; ++i) {
    Entry e;
    e.name = in.Str();
    e.page = in.U32();
    e.rect.x = in.F32();  // one by one: the order of arguments in a call is not fixed
    e.rect.y = in.F32();
    e.rect.width = in.F32();
    e.rect.height = in.F32();
    e.pixelsPerUnit = in.F32();
    e.pivot.x = in.F32();
    e.pivot.y = in.F32();
    e.border.left = in.F32();
    e.border.bottom = in.F32();
    e.border.right = in.F32();
    e.border.top = in.F32();
    if (!in.ok() || e.name.empty() || e.page >= c.pages.size()) {
      in.Fail();
      break;
    }
    const Texture& page = *c.pages[e.page];
    // Phrased as a negated conjunction because comparisons with NaN are false, so a NaN coordinate
    // fails as well.
    if (!(e.rect.x >= 0 && e.rect.y >= 0 && e.rect.width > 0 && e.rect.height > 0 &&
          e.rect.x + e.rect.width <= static_cast<float>(page.Width()) &&
          e.rect.y + e.rect.height <= static_cast<float>(page.Height())))
      in.Fail();
    c.sprites.push_back(std::move(e));
  }
  // Left other than 0 means the counts did not use up the payload. The pixels are read last, once
  // all fields have passed, and Sum is complete only after that.
  if (!in.ok() || in.Left() != 0 || !in.ReadPixels()) {
    why = "damaged";
    return std::nullopt;
  }
  if (in.Sum() != header[3]) {
    why = "checksum mismatch";
    return std::nullopt;
  }
  return c;
}

bool SpriteAtlasCache::WriteSizes(const std::string& path, std::uint64_t key, const Sizes& sizes) {
  // Each copy takes nine words, 36 bytes, in the order ReadSizes takes them back; a flip is stored
  // as 0 or 1, and any other value is refused there.
  return WriteFile(path, kSizesMagic, key, [&sizes](Out& out) {
    out.U32(static_cast<std::uint32_t>(sizes.size()));
    for (const auto& page : sizes) {
      out.U32(static_cast<std::uint32_t>(page.size()));
      for (const ResizeKey& k : page)
        for (std::uint32_t v : {k.level, k.sx, k.sy, k.sw, k.sh, static_cast<std::uint32_t>(k.width),
                                static_cast<std::uint32_t>(k.height), static_cast<std::uint32_t>(k.flipX),
                                static_cast<std::uint32_t>(k.flipY)})
          out.U32(v);
    }
  });
}

std::optional<SpriteAtlasCache::Sizes> SpriteAtlasCache::ReadSizes(const std::string& path, std::uint64_t key,
                                                                   std::size_t pages) {
  std::string why;
  std::uint64_t header[4] = {};
  File f = OpenFile(path, kSizesMagic, key, header, why);
  if (!f) return std::nullopt;
  In in(f.get(), header[2]);
  const std::uint32_t count = in.U32();
  if (count != pages) return std::nullopt;
  Sizes sizes(count);
  std::uint64_t pixels = 0;
  for (auto& page : sizes) {
    const std::uint32_t keys = in.U32();
    if (keys > 4096) return std::nullopt;
    for (std::uint32_t i = 0; in.ok() && i < keys; ++i) {
      ResizeKey k;
      k.level = in.U32();
      k.sx = in.U32();
      k.sy = in.U32();
      k.sw = in.U32();
      k.sh = in.U32();
      k.width = static_cast<std::int32_t>(in.U32());
      k.height = static_cast<std::int32_t>(in.U32());
      const std::uint32_t flipX = in.U32(), flipY = in.U32();
      k.flipX = flipX == 1;
      k.flipY = flipY == 1;
      if (k.level > Texture::kMaxLevel || k.width < 1 || k.height < 1 || k.width > 65535 || k.height > 65535 ||
          flipX > 1 || flipY > 1)
        return std::nullopt;
      // The total runs over all pages: copies of 1920 x 1080 are 2,073,600 pixels each, so 32 stay
      // under the limit and the 33rd drops the whole list.
      pixels += static_cast<std::uint64_t>(k.width) * static_cast<std::uint64_t>(k.height);
      if (pixels > kMaxAheadPixels) return std::nullopt;
      page.push_back(k);
    }
  }
  if (!in.ok() || in.Left() != 0 || in.Sum() != header[3]) return std::nullopt;
  return sizes;
}

}  // namespace engine
