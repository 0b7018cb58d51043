#pragma once
#include <cstdint>

namespace engine {

// The process-wide seedable random stream (the player's --seed, tests).
struct Random {
  static void InitState(std::uint32_t seed);
  // [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // [min, max] inclusive.
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static std::uint32_t Next();
};

}  // namespace engine
