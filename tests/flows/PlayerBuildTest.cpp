/*
 * Checks the player build without building anything: it takes the preset name from the text of
 * scripts/run and follows it through CMakePresets.json, from build preset to configure preset to
 * build type. The folder the script starts the player from must match that same configure preset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// What `scripts/run` hands a player: the build it makes and starts must be optimised and keep its
// debug info, while developers keep their Debug preset.
namespace {

namespace fs = std::filesystem;

// Needs DC_ASSETS_DIR without a trailing slash: the parent of "x/assets" is "x", but that of
// "x/assets/" is "x/assets".
const fs::path kSource = fs::path(DC_ASSETS_DIR).parent_path();

// A file that can't be opened gives an empty string, which is why the test checks the script for
// emptiness.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The result points into the list and is valid only as long as the list is; an unknown name gives
// null.
const nlohmann::json* FindPreset(const nlohmann::json& list, const std::string& name) {
  for (const nlohmann::json& preset : list)
    if (preset.value("name", "") == name) return &preset;
  return nullptr;
}

// The build type a configure preset sets itself or inherits.
std::string BuildType(const nlohmann::json& presets, const std::string& name) {
  const nlohmann::json* preset = FindPreset(presets["configurePresets"], name);
  if (!preset) return "";
  if (preset->contains("cacheVariables") && (*preset)["cacheVariables"].contains("CMAKE_BUILD_TYPE"))
    return (*preset)["cacheVariables"]["CMAKE_BUILD_TYPE"].get<std::string>();
  if (!preset->contains("inherits")) return "";
  const nlohmann::json& inherits = (*preset)["inherits"];
  return BuildType(presets, inherits.is_array() ? inherits[0].get<std::string>() : inherits.get<std::string>());
}

TEST(PlayerBuildTest, RunScriptBuildsAndStartsAnOptimisedBuildWithDebugInfo) {
  const std::string script = ReadText(kSource / "scripts/run");
  const nlohmann::json presets = nlohmann::json::parse(ReadText(kSource / "CMakePresets.json"));
  ASSERT_FALSE(script.empty());

  // A set, so naming the same preset for configuring and for building counts once, while two
  // different names make the size 2.
  std::set<std::string> used;
  const std::regex presetArg(R"(--preset\s+([A-Za-z0-9_-]+))");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), presetArg); it != std::sregex_iterator(); ++it)
    used.insert((*it)[1].str());
  ASSERT_EQ(used.size(), 1u) << "configure and build with one preset";
  const std::string preset = *used.begin();

  const nlohmann::json* build = FindPreset(presets["buildPresets"], preset);
  ASSERT_NE(build, nullptr);
  const std::string configure = (*build)["configurePreset"].get<std::string>();
  EXPECT_EQ(BuildType(presets, configure), "RelWithDebInfo");
  EXPECT_NE(script.find("exec build/" + configure + "/app/dragoncrawl"), std::string::npos)
      << "starts the player it built";
  EXPECT_EQ(BuildType(presets, "dev"), "Debug");
}

}  // namespace
