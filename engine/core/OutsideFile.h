#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a file that does not come from our own build (the data folder, assets handed in by a
// user). Only a regular file of at most `maxBytes` is read; a directory, FIFO, device or an
// oversized file is refused at once (never blocks) with the reason in `error`.
struct OutsideFile {
  // A data-folder document or an asset; nothing the game writes or ships comes close.
  static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;

  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error,
                                         std::size_t maxBytes = kMaxBytes);
  // Empty when `path` is absent or a regular file itself (a link is refused, not followed);
  // otherwise why it cannot be one of ours (SQLite would block opening a FIFO).
  static std::string NotRegular(const std::filesystem::path& path);

  // Writing into the data folder. The file is created when absent; anything but a regular file of
  // its own (a link, FIFO, directory, device) is refused at once, never followed and never waited
  // on. False with the reason in `error`.
  static bool Write(const std::filesystem::path& path, std::string_view text, std::string& error);
  static bool Append(const std::filesystem::path& path, std::string_view text, std::string& error);
  // The open behind Write, for writers that stream: a descriptor on the emptied file (the caller
  // closes it), or -1 with the reason in `error`.
  static int OpenToReplace(const std::filesystem::path& path, std::string& error);
  // Written to `path`.tmp and renamed over `path`, so a crash leaves the old text or the new.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

  // The data folder as a whole: made when absent. One that cannot be made, or is not writable, is
  // said once by whoever prepares it first; false then (true for a read-only folder, which can
  // still be read).
  static bool PrepareFolder(const std::filesystem::path& folder);
  // Whether the folder holding `file` was found unusable and said so: the write that then fails
  // has nothing new to say.
  static bool FolderFaultSaid(const std::filesystem::path& file);
};

}  // namespace engine
