/*
 * Names the nine places content can take in a rectangle and turns each into a horizontal and a
 * vertical fraction by arithmetic on its enum value. Layout code multiplies the free space by
 * these fractions, and the name table lets prefab fields be read into the enum.
 */
#pragma once
#include "engine/content/PrefabContext.h"

#include <array>

namespace engine {

// Where text or laid-out children sit inside a rectangle.
enum class TextAnchor {
  // The order matters: the value is row * 3 + column. MiddleRight is 5, so 5 % 3 = 2 gives 1
  // across and 5 / 3 = 1 gives 0.5 down.
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layouts fill from the top).
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Pairs names with values explicitly, so a new enumerator needs its own entry here.
inline constexpr std::array<EnumName<TextAnchor>, 9> kTextAnchorNames = {{{"UpperLeft", TextAnchor::UpperLeft},
                                                                          {"UpperCenter", TextAnchor::UpperCenter},
                                                                          {"UpperRight", TextAnchor::UpperRight},
                                                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                                                          {"MiddleRight", TextAnchor::MiddleRight},
                                                                          {"LowerLeft", TextAnchor::LowerLeft},
                                                                          {"LowerCenter", TextAnchor::LowerCenter},
                                                                          {"LowerRight", TextAnchor::LowerRight}}};

}  // namespace engine
