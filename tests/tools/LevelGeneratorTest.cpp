#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "game/core/Configs/Gameplay.h"
#include "game/gameplay/AmmoBox.h"

namespace {

int Sign(float v) { return v > 0.f ? 1 : v < 0.f ? -1 : 0; }

std::string RunGenerator(const std::string& arguments) {
  const std::string command =
      "python3 '" DC_TESTS_DIR "/../tools/level_generator/generate_levels.py' " + arguments + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// The generator reads the game's direction table instead of keeping its own: every name in value
// order, each grid step pointing the way the game moves a box with that arrow.
TEST(LevelGeneratorTest, DirectionsAreTheGamesInOrderWithTheirSteps) {
  const std::string out = RunGenerator("--directions");
  const engine::Json table = engine::Json::parse(out, nullptr, false);
  ASSERT_TRUE(table.is_array()) << out;
  ASSERT_EQ(table.size(), Configs::DIRECTION_NAMES.size()) << out;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto direction = static_cast<Configs::DIRECTION>(i);
    const engine::Vector3 way = AmmoBox::GetDirection(direction);
    SCOPED_TRACE(Configs::DIRECTION_NAMES[i]);
    EXPECT_EQ(table[i][0].get<std::string>(), Configs::DIRECTION_NAMES[i]);
    EXPECT_EQ(table[i][1].get<int>(), Sign(way.x));
    EXPECT_EQ(table[i][2].get<int>(), Sign(way.y));
  }
}

}  // namespace
