#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a file that does not come from our own build (the data folder, assets handed in by a
// user). Only a regular file of at most `maxBytes` is read; a directory, FIFO, device or an
// oversized file is refused at once (never blocks) with the reason in `error`.
struct OutsideFile {
  // A data-folder document or an asset; nothing the game writes or ships comes close.
  static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;

  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error,
                                         std::size_t maxBytes = kMaxBytes);
  // Empty when `path` is absent or a regular file; otherwise why it cannot be one of ours
  // (SQLite would block opening a FIFO).
  static std::string NotRegular(const std::filesystem::path& path);
};

}  // namespace engine
