#include "engine/core/OutsideFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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
}

}  // namespace
