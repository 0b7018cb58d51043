#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
// tangent on either side of a segment holds the left key's value until the right key.
struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  constexpr bool operator==(const Keyframe&) const = default;
};

}  // namespace engine
