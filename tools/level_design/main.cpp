// Exports the section tables for local testing:
//   level_design [--data-dir DIR] [--global FILE] [--custom FILE] [--no-open]
// reads the two tables from the given files (a table without a file is exported empty), writes
// Global.json and Custom.json into DIR/_GameAssets/Data/LocalTestingData/ and prints that folder.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/OutsideFile.h"
#include "game/core/LevelDesign.h"
#include "tools/level_design/DesktopFolder.h"

namespace {

struct Options {
  std::optional<std::string> dataDir;
  std::optional<std::string> globalFile;
  std::optional<std::string> customFile;
  bool open = true;
};

constexpr const char* USAGE = "usage: level_design [--data-dir DIR] [--global FILE] [--custom FILE] [--no-open]\n";

// Walks the words left to right, so a repeated option keeps its last value. --no-open is handled
// first because it alone takes no value.
bool ParseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-open") {
      options.open = false;
      continue;
    }
    // From here on an option needs a value, so a trailing --global fails. The next word is
    // consumed as that value even if it begins with dashes.
    if (i + 1 >= argc) return false;
    if (arg == "--data-dir") {
      options.dataDir = argv[++i];
    } else if (arg == "--global") {
      options.globalFile = argv[++i];
    } else if (arg == "--custom") {
      options.customFile = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

// Succeeds and leaves text unset when no file was named, so false means only that a named file
// could not be read.
bool ReadText(const std::optional<std::string>& file, std::optional<std::string>& text) {
  if (!file) return true;
  std::string error;
  text = engine::OutsideFile::Read(*file, error);
  if (!text) std::fprintf(stderr, "level_design: cannot read %s: %s\n", file->c_str(), error.c_str());
  return text.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  std::optional<std::string> globalText;
  std::optional<std::string> customText;
  // Both files are read before the engine exists, so an unreadable one ends the run before any
  // import or export.
  if (!ReadText(options.globalFile, globalText) || !ReadText(options.customFile, customText)) return 1;

  engine::Engine world;
  auto* design = engine::GameObject::Create("LevelDesign")->AddComponent<LevelDesign>();
  if (options.dataDir) design->SetDataPath(*options.dataDir);
  design->SetTestGlobalAsset(globalText);
  design->SetTestCustomAsset(customText);
  if (options.open && DesktopFolder::HasDesktop()) {
    design->SetFolderOpener([](const std::string& folder) {
      // A folder that does not open is only reported; the exit code depends on import and export
      // alone.
      if (!DesktopFolder::Open(folder)) std::fprintf(stderr, "level_design: could not open the folder\n");
    });
  }
  // Export is skipped when import fails, and the folder is printed only once both succeeded.
  if (!design->ImportData() || !design->ExportData()) return 1;
  std::printf("%s\n", design->ExportFolder().c_str());
  return 0;
}
