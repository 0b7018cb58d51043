/*
 * Covers the free-standing helpers in Utils, mostly as tables of inputs and expected results:
 * number and level formatting, shuffling, layers, curve points, conversions and vibration. The
 * pure functions need no setup. Shuffling depends on the global random stream, so those tests seed
 * it first, and the layer and vibration tests create a host for the engine objects and logs they
 * use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "tests/support/EngineStatics.h"
#include "tests/support/fakes/FakeVibrator.h"

namespace {

struct FormatCase {
  std::int64_t num;
  const char* text;
};

TEST(UtilsTest, FormatNumberFollowsTheCounterTable) {
  // Values below 10000 stay plain, then K keeps one decimal, M two and B three, with trailing
  // zeros dropped. The unit is chosen before rounding, so 999'999 becomes 1000K and not 1M.
  // Negative values skip the K step, as -12'345 shows, but do use M and B. INT64_MIN is listed
  // because its magnitude does not fit in the type.
  const FormatCase cases[] = {
      {0, "0"},
      {999, "999"},
      {-999, "-999"},
      {1000, "1000"},
      {5000, "5000"},
      {9999, "9999"},
      {10'000, "10K"},
      {12'345, "12.3K"},
      {12'350, "12.4K"},  // half away from zero
      {999'949, "999.9K"},
      {999'999, "1000K"},
      {-5000, "-5000"},
      {-12'345, "-12345"},
      {-999'999, "-999999"},
      {1'000'000, "1M"},
      {1'234'567, "1.23M"},
      {2'000'000, "2M"},
      {1'005'000, "1.01M"},
      {-1'500'000, "-1.5M"},
      {999'999'999, "1000M"},
      {1'000'000'000, "1B"},
      {1'234'567'890, "1.235B"},
      {-1'234'567'890, "-1.235B"},
      {1'000'050'000, "1B"},
      {INT64_MAX, "9223372036.855B"},
      {INT64_MIN, "-9223372036.855B"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::FormatNumber(c.num), c.text) << c.num;
}

struct MapIdCase {
  int level;
  const char* id;
  int number;
};

TEST(UtilsTest, GetMapIdLoopsOverTheLaterTemplates) {
  // Levels 1 to 200 use their own map; after that the 190 maps from 11 to 200 repeat. Level 201
  // gives 11 + (201 - 11) % 190 = 11, level 390 gives 11 + 379 % 190 = 200, and level 391 starts
  // over at 11. Level 0 passes through unchanged.
  const MapIdCase cases[] = {
      {1, "01", 1},      {9, "09", 9},      {10, "10", 10},  {200, "200", 200}, {201, "11", 11}, {210, "20", 20},
      {389, "199", 199}, {390, "200", 200}, {391, "11", 11}, {580, "200", 200}, {581, "11", 11}, {0, "00", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::GetMapId(c.level), c.id) << c.level;
    EXPECT_EQ(Utils::GetIdMapInt(c.level), c.number) << c.level;
  }
}

TEST(UtilsTest, IntToStringPadsSingleDigits) {
  EXPECT_EQ(Utils::IntToString(7), "07");
  EXPECT_EQ(Utils::IntToString(0), "00");
  EXPECT_EQ(Utils::IntToString(10), "10");
  EXPECT_EQ(Utils::IntToString(123), "123");
}

TEST(UtilsTest, AmmoCapacityBySizeWithFourForAnythingElse) {
  EXPECT_EQ(Utils::GetAmmoCapacity(Configs::BOX_SIZE::SMALL_4), 4);
  EXPECT_EQ(Utils::GetAmmoCapacity(Configs::BOX_SIZE::MEDIUM_6), 6);
  EXPECT_EQ(Utils::GetAmmoCapacity(Configs::BOX_SIZE::LARGE_10), 10);
  // A value outside the named sizes must fall back to 4 and not be returned as the capacity.
  EXPECT_EQ(Utils::GetAmmoCapacity(static_cast<Configs::BOX_SIZE>(7)), 4);
}

TEST(UtilsTest, ShuffleDrawsFromTheGlobalStreamAndKeepsTheItems) {
  std::vector<int> items(10);
  std::iota(items.begin(), items.end(), 0);

  engine::Random::InitState(42);
  std::vector<int> first = items;
  Utils::Shuffle(first);
  // Seeding again with the same number must repeat the order, which holds only if Shuffle draws
  // all its randomness from this stream.
  engine::Random::InitState(42);
  std::vector<int> second = items;
  Utils::Shuffle(second);

  EXPECT_EQ(first, second);
  EXPECT_NE(first, items);
  // Sorting brings back the starting order only if no item was lost or duplicated.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, items);

  std::vector<int> empty;
  Utils::Shuffle(empty);
  std::vector<int> one{5};
  Utils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(UtilsTest, ShuffleReachesEveryPermutationOfThree) {
  engine::Random::InitState(7);
  std::vector<std::vector<int>> seen;
  // Three items have 3! = 6 orders. With 200 shuffles an even spread would practically never miss
  // one, and the fixed seed makes each run alike.
  for (int i = 0; i < 200; ++i) {
    std::vector<int> items{0, 1, 2};
    Utils::Shuffle(items);
    if (std::find(seen.begin(), seen.end(), items) == seen.end()) seen.push_back(items);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(UtilsTest, SetLayerReachesEveryDescendant) {
  engine::TestHost host;
  auto* root = engine::GameObject::Create("root");
  auto* child = engine::GameObject::Create("child", root->transform());
  auto* grandChild = engine::GameObject::Create("grandChild", child->transform());
  // Being inactive must not shield an object, or its children, from the layer change.
  grandChild->SetActive(false);

  Utils::SetLayer(root->transform(), 6);

  EXPECT_EQ(root->Layer(), 6);
  EXPECT_EQ(child->Layer(), 6);
  EXPECT_EQ(grandChild->Layer(), 6);
}

TEST(UtilsTest, SmoothCornerSamplesTwentyPointsEndingOnTheLastControlPoint) {
  const std::array<engine::Vector3, 3> points{engine::Vector3{0, 0, 0}, engine::Vector3{1, 0, 0},
                                              engine::Vector3{1, 1, 0}};
  const auto curve = Utils::SmoothCorner(points);
  ASSERT_EQ(curve.size(), 20u);
  EXPECT_EQ(curve.back(), points[2]);
  // The samples run from 0.05 to 1 in steps of 0.05, so the curve leaves out the first control
  // point and ends exactly on the last.
  const auto first = Utils::GetBezierPoint(points, 0.05f);
  EXPECT_FLOAT_EQ(curve.front().x, first.x);
  EXPECT_FLOAT_EQ(curve.front().y, first.y);
  // Halfway along a quadratic curve the weights are 1/4, 1/2 and 1/4: x = 0.5 * 1 + 0.25 * 1 =
  // 0.75 and y = 0.25 * 1 = 0.25.
  const auto middle = Utils::GetBezierPoint(points, 0.5f);
  EXPECT_FLOAT_EQ(middle.x, 0.75f);
  EXPECT_FLOAT_EQ(middle.y, 0.25f);
}

TEST(UtilsTest, ConversionsAndCountryCodes) {
  EXPECT_TRUE(Utils::IntToBool(1));
  // Only 1 converts to true, the same rule the stored flags follow.
  EXPECT_FALSE(Utils::IntToBool(2));
  EXPECT_FALSE(Utils::IntToBool(0));
  EXPECT_EQ(Utils::BoolToInt(true), 1);
  EXPECT_EQ(Utils::BoolToInt(false), 0);
  EXPECT_EQ(Utils::ToCountryCode("German"), "DE");
  EXPECT_EQ(Utils::ToCountryCode("Portuguese"), "BZ");
  EXPECT_EQ(Utils::ToCountryCode("Unknown"), "NONE");
  EXPECT_EQ(Utils::ToCountryCode("Klingon"), "NONE");
}

TEST(UtilsTest, DpConversionsRoundHalvesToEven) {
  // At the baseline density a pixel is a dp.
  EXPECT_EQ(Utils::ConvertPixelsToDp(2.5f), 2);
  // Paired with 2.5 above: halves go to the even neighbour, giving 2 and 4, where rounding halves
  // up would give 3 and 4.
  EXPECT_EQ(Utils::ConvertPixelsToDp(3.5f), 4);
  EXPECT_EQ(Utils::ConvertDpToPixel(10.4f), 10);
}

struct VibrateCase {
  const char* name;
  bool allowed;
  bool deviceWorks;
  // A device that fails is still called once and leaves a log line; with the setting off the
  // device is never reached, so nothing can fail or be logged.
  int expectedCalls;
  bool expectedLog;
};

TEST(UtilsTest, VibrateHonoursTheSettingAndSwallowsDeviceFailures) {
  const VibrateCase cases[] = {
      {"allowed", true, true, 1, false},
      {"switched off", false, true, 0, false},
      {"no vibrator", true, false, 1, true},
      {"off and no vibrator", false, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A host per row starts each case with an empty log, which the HasLog check relies on.
    engine::TestHost host;
    engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory());
    auto& vibrator = engine::Services::Install(std::make_unique<engine::FakeVibrator>());
    vibrator.SetWorks(c.deviceWorks);
    // Has to follow the store replacement above, or the setting would go to the previous store.
    UserData::SetIsVibrate(c.allowed);

    Utils::Vibrate(50);

    // Fatal on purpose: the next check reads the first recorded call and needs it to exist.
    ASSERT_EQ(vibrator.Calls().Count("Vibrate"), c.expectedCalls);
    if (c.expectedCalls > 0) {
      EXPECT_EQ(vibrator.Calls().Of("Vibrate")[0].args, std::vector<std::string>{"50"});
    }
    EXPECT_EQ(host.HasLog("Devices not supported vibration"), c.expectedLog);
    // Runs for each row, so the services and store set up for one case are not carried into the
    // next.
    testsupport::ResetEngineState();
  }
}

}  // namespace
