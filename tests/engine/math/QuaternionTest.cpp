/*
 * Checks rotations by what they do to vectors, and the way from Euler angles in degrees to a
 * quaternion and back. Angles are compared directly only where x stays inside -90 to 90, because
 * elsewhere several triples describe one rotation and the rotated vectors are compared instead.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotationCase {
  Vector3 euler, input, expected;
};

TEST(QuaternionTest, EulerRotatesZThenXThenY) {
  const RotationCase cases[] = {
      {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},  // the sprite mirror
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // 2D rotation is counter-clockwise
      {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      // z first carries x to y, x then to z, y then back to x; any other order ends elsewhere.
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
      {{0, 180, 90}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, {3, -2, 5}, {3, -2, 5}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    // Comparing the rotated vector rather than the components matters because q and -q are the
    // same rotation.
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  const Vector3 angles[] = {{0, 0, 0},    {0, 180, 0},     {0, 0, 90},     {30, 0, 0},     {0, 45, 0},
                            {10, 20, 30}, {-30, 200, -45}, {45, 270, 135}, {-60, 10, 350}, {89, 30, 60}};
  for (Vector3 e : angles) {
    SCOPED_TRACE(testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    // Angles come back in 0 to 360, so -30 returns as 330. DeltaAngle treats the two as equal, and
    // also accepts 359.999 for 0.
    EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.f, 2e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.f, 2e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.f, 2e-3f);
    for (float c : {back.x, back.y, back.z}) {
      EXPECT_GE(c, 0.f);
      EXPECT_LT(c, 360.f);
    }
  }
}

// Past 90 degrees of x, or at the poles, other angles describe the same rotation: compare rotations.
TEST(QuaternionTest, EulerAnglesDescribeTheSameRotation) {
  // For example, {120, 10, 20} is the same rotation as {60, 190, 200}, so a component check would
  // fail on a correct answer.
  const Vector3 angles[] = {{90, 30, 0}, {-90, 30, 0}, {90, 0, 40}, {-90, 70, 25}, {120, 10, 20}, {200, -40, 75}};
  const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (Vector3 e : angles) {
    SCOPED_TRACE(testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
    Quaternion original = Quaternion::Euler(e);
    Quaternion rebuilt = Quaternion::Euler(original.EulerAngles());
    // Agreement on the three axes is enough, since a rotation is linear and they span the space.
    for (Vector3 p : probes) ExpectNear(rebuilt * p, original * p, 2e-3f);
  }
}

TEST(QuaternionTest, InverseUndoesRotation) {
  Quaternion q = Quaternion::Euler(25, -70, 160);
  ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3});
}

}  // namespace
