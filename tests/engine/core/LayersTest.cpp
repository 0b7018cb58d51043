/*
 * Checks the table that maps layer names to indices and bit masks. The names are shared static
 * state, so the fixture installs a known set before each test and clears it afterwards. Lookups
 * that fail must report an error as well as return a value that selects nothing, and the tests
 * count those errors with a log capture.
 */
#include "engine/core/Layers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using engine::Layers;
using engine::LogLevel;

// The position is the layer index: Box is 3 and Path is 4. The empty entry leaves layer 1 without
// a name.
constexpr std::array<std::string_view, 5> kNames{"Default", "", "Ignore Raycast", "Box", "Path"};

class LayersTest : public testing::Test {
 protected:
  LayersTest() { Layers::SetNames(kNames); }
  ~LayersTest() override { Layers::SetNames({}); }
};

TEST_F(LayersTest, NamesResolveToTheirIndexBothWays) {
  for (int i = 0; i < static_cast<int>(kNames.size()); ++i) {
    // An empty name does not lead back to its index; looking it up is an error that gives -1.
    if (kNames[i].empty()) continue;
    EXPECT_EQ(Layers::NameToLayer(kNames[i]), i) << kNames[i];
    EXPECT_EQ(Layers::LayerToName(i), kNames[i]);
  }
  EXPECT_EQ(Layers::GetMask({"Box", "Path"}), (1u << 3) | (1u << 4));
  EXPECT_EQ(Layers::LayerToName(1), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(Layers::kCount), "");
}

// A misspelt layer used to give an empty mask in silence: the query then hit nothing.
TEST_F(LayersTest, UnknownNameIsAnErrorNotAQuietZero) {
  struct Case {
    std::string_view name;
  };
  const Case cases[] = {{"Boxes"}, {"box"}, {""}, {"Box "}};
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    EXPECT_EQ(Layers::NameToLayer(c.name), -1) << c.name;
    // The unknown name adds no bit, while Path still adds bit 4, so the mask is 16.
    EXPECT_EQ(Layers::GetMask({"Path", c.name}), 1u << 4) << c.name;
    // One error from NameToLayer and one from GetMask. The capture is created anew for each case,
    // so counts do not add up across cases.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown layer '" + std::string(c.name) + "'")) << c.name;
  }
}

TEST_F(LayersTest, NewNamesReplaceTheOldOnes) {
  constexpr std::array<std::string_view, 2> other{"Default", "Effect"};
  Layers::SetNames(other);
  testsupport::LogCapture log;
  EXPECT_EQ(Layers::NameToLayer("Effect"), 1);
  EXPECT_EQ(Layers::NameToLayer("Box"), -1);
  EXPECT_EQ(Layers::LayerToName(3), "");
  // Only the lookup of Box logs; asking for the name of the now unnamed layer 3 is silent.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LayersTest, NamesPastTheLastLayerAreRefused) {
  std::vector<std::string> owned;
  // The <= makes one name more than there are layers: L0 to L32.
  for (int i = 0; i <= Layers::kCount; ++i) owned.push_back("L" + std::to_string(i));
  // The views point into the strings of owned, so they are taken only once it has stopped growing;
  // a reallocation would leave them dangling.
  const std::vector<std::string_view> names(owned.begin(), owned.end());
  testsupport::LogCapture log;
  Layers::SetNames(names);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Layers::NameToLayer("L31"), 31);
  EXPECT_EQ(Layers::NameToLayer("L32"), -1);
}

}  // namespace
