/*
 * Draws all numbers from one process-wide generator, so every draw shifts the ones after it.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
  // The fixed seed makes runs that never call InitState repeat one sequence.
  static std::mt19937 g(0x5eed1234u);
  return g;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Gen().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Gen());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(Gen());
}

float Random::Value() { return Range(0.f, 1.f); }

std::uint32_t Random::Next() { return Gen()(); }

}  // namespace engine
