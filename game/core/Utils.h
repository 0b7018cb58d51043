#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "game/core/Configs/Fwd.h"

namespace engine {
class Transform;
}

// Small helpers shared by the counters, level loading, boxes, presses and rewards.
struct Utils {
  // Counter text: plain below 10,000, then K (one decimal), M (two) and B (three), half away from zero.
  static std::string FormatNumber(std::int64_t num);
  // Two digits at least: 7 gives "07".
  static std::string IntToString(int number);
  // Level number -> level template id ("01".."200"); levels past the last loop over 11..200.
  static std::string GetMapId(int index);
  static int GetIdMapInt(int index);
  static int GetAmmoCapacity(Configs::BOX_SIZE size);
  // A UI element is under the pointer.
  static bool IsOverUI();

  // Fisher-Yates over the engine's global random stream, so a seeded run repeats.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
      const int j = engine::Random::Range(i, count);
      std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
  }

  // The transform's object and every descendant, depth first.
  static void SetLayer(engine::Transform* transform, int layer);
  static engine::Vector3 GetBezierPoint(const std::array<engine::Vector3, 3>& points, float t);
  // 20 points of the quadratic curve, t = 0.05 .. 1.
  static std::vector<engine::Vector3> SmoothCorner(const std::array<engine::Vector3, 3>& points);
  static int ConvertPixelsToDp(float px);
  static int ConvertDpToPixel(float px);
  static bool IntToBool(int value) { return value == 1; }
  static int BoolToInt(bool value) { return value ? 1 : 0; }
  // Device language name ("English") -> two-letter code; "NONE" when unknown.
  static std::string ToCountryCode(std::string_view language);

  // Grants or extends infinite hearts by whole hours from the later of the stored end and the best
  // network time known, then emits HEART_CHANGE. Never waits for the network.
  static void AddFreeHeartTime(int hour);
  // Haptic feedback of `intensity` milliseconds when the player allows it; never fails.
  static void Vibrate(int intensity);
};
