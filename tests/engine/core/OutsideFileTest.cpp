#include "engine/core/OutsideFile.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using engine::OutsideFile;

// A FIFO nobody writes to would block a plain open for ever; every kind ends at once.
TEST(OutsideFileTest, OnlyRegularFilesWithinTheCapAreRead) {
  const testsupport::TempFolder dir("dc_outside");
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::size_t cap;
    const char* error;  // null: read
  };
  const Case cases[] = {
      {"plain", [](const fs::path& p) { std::ofstream(p) << "hello"; }, 5, nullptr},
      {"empty", [](const fs::path& p) { std::ofstream{p}; }, 5, nullptr},
      {"big", [](const fs::path& p) { std::ofstream(p) << "hello!"; }, 5, "larger than 5 bytes"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, 5, "a directory"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 5, "a FIFO"},
      {"missing", [](const fs::path&) {}, 5, "No such file"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir / c.name;
    c.make(path);
    std::string error;
    const auto text = OutsideFile::Read(path, error, c.cap);
    EXPECT_EQ(text.has_value(), c.error == nullptr) << c.name;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    if (!c.error) {
      EXPECT_EQ(OutsideFile::NotRegular(path), "") << c.name;
    }
  }
  std::string error;
  EXPECT_EQ(OutsideFile::Read(dir / "plain", error, 5).value_or(""), "hello");
  EXPECT_EQ(OutsideFile::NotRegular(dir / "pipe"), "a FIFO");
  EXPECT_EQ(OutsideFile::NotRegular(dir / "missing"), "");
  fs::create_symlink(dir / "plain", dir / "link");
  EXPECT_EQ(OutsideFile::NotRegular(dir / "link"), "a symbolic link") << "a link is never taken for its target";
}

std::string Content(const fs::path& file) {
  std::string error;
  return OutsideFile::Read(file, error).value_or("<" + error + ">");
}

// What stands at a name the game writes: only a regular file of its own, or nothing, is written;
// the rest is refused at once and left as found, and nothing outside is touched through a link.
TEST(OutsideFileTest, WritesGoOnlyIntoRegularFilesOfTheirOwn) {
  using Writer = bool (*)(const fs::path&, std::string_view, std::string&);
  struct Way {
    const char* name;
    Writer write;
    const char* afterOld;  // the file's content after writing "new" over "old"
  };
  const Way ways[] = {{"Write", OutsideFile::Write, "new"},
                      {"Append", OutsideFile::Append, "oldnew"},
                      {"WriteAtomically", OutsideFile::WriteAtomically, "new"}};
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
    const char* error;  // null: written
  };
  const Case cases[] = {
      {"absent", [](const fs::path&, const fs::path&) {}, nullptr},
      {"regular", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "old"; }, nullptr},
      {"link to an outside file", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); },
       "a symbolic link"},
      {"dangling link", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o.string() + ".gone", f); },
       "a symbolic link"},
      {"link to /dev/zero", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
       "a symbolic link"},
      {"FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a FIFO"},
      {"directory", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, "a directory"},
  };
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ", " + c.name);
      const testsupport::TempFolder dir("dc_outside_write");
      const fs::path outside = dir / "outside.txt";
      std::ofstream(outside) << "keep";
      const fs::path file = dir / "data.json";
      // The atomic way writes its temporary first: that is the name an intruder would take.
      const bool atomic = way.write == OutsideFile::WriteAtomically;
      const fs::path target = atomic ? fs::path(file.string() + ".tmp") : file;
      if (atomic && std::string(c.name) == "regular") std::ofstream(file) << "old";
      if (!atomic || std::string(c.name) != "regular") c.make(target, outside);
      std::string error;
      EXPECT_EQ(way.write(file, "new", error), c.error == nullptr) << error;
      if (c.error) {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
      } else {
        EXPECT_EQ(Content(file), std::string(c.name) == "regular" ? way.afterOld : "new");
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
      }
      EXPECT_EQ(Content(outside), "keep");
      EXPECT_FALSE(fs::exists(outside.string() + ".gone"));
    }
  }
}

// A FIFO with a reader opens at once: it is still refused, and the reader gets nothing.
TEST(OutsideFileTest, AFifoWithAReaderIsRefusedToo) {
  const testsupport::TempFolder dir("dc_outside_fifo");
  const fs::path fifo = dir / "analytics.jsonl";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  EXPECT_FALSE(OutsideFile::Append(fifo, "line\n", error));
  EXPECT_EQ(error, "a FIFO");
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
}

// The atomic way replaces a link at the name itself, never the file it points to.
TEST(OutsideFileTest, AnAtomicWriteReplacesALinkRatherThanItsTarget) {
  const testsupport::TempFolder dir("dc_outside_atomic");
  std::ofstream(dir / "outside.txt") << "keep";
  fs::create_symlink(dir / "outside.txt", dir / "active.json");
  std::string error;
  ASSERT_TRUE(OutsideFile::WriteAtomically(dir / "active.json", "new", error)) << error;
  EXPECT_FALSE(fs::is_symlink(dir / "active.json"));
  EXPECT_EQ(Content(dir / "active.json"), "new");
  EXPECT_EQ(Content(dir / "outside.txt"), "keep");
}

}  // namespace
