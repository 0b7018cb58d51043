#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A path under the system temp folder that no other test program, case or call uses (ctest runs
// programs and cases side by side); whatever an earlier run left there is removed. Not created.
inline std::filesystem::path UniqueTempPath(std::string_view tag) {
  static std::atomic<int> counter{0};
  std::string name = std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name += std::string("_") + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(path);
  return path;
}

// An empty folder at a unique path, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(std::string_view tag) : path_(UniqueTempPath(tag)) { std::filesystem::create_directories(path_); }
  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // A read-only case leaves folders that even their owner may not empty.
    for (const auto& entry :
         fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored))
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
