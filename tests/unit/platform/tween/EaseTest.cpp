/*
 * Checks the easing functions as plain maths, with no world or tween objects. A table pairs curves
 * with their value at half progress, and one loop runs the same start, middle, end and clamping
 * checks on each row. The punch curve has its own test because it returns to zero instead of
 * ending at one.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace cc {
namespace {

struct EaseCase {
  const char* name;
  Ease curve;
  float half;
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  const EaseCase cases[] = {
      {"linear", Ease::Linear, 0.5f},
      {"quad out", Ease::QuadOut, 0.75f},
      {"cubic in", Ease::CubicIn, 0.125f},
      {"cubic out", Ease::CubicOut, 0.875f},
      {"cubic in-out", Ease::CubicInOut, 0.5f},
      {"expo out", Ease::ExpoOut, 1.0f - 1.0f / 32.0f},
      // 2^-5 sin(4.25 * 2pi/3) + 1, and sin(8.5pi/3) = sin(150 degrees) = 1/2
      {"elastic out", Ease::ElasticOut, 1.0f + 1.0f / 64.0f},
      {"back out", Ease::BackOut, 1.0f - 2.70158f / 8.0f + 1.70158f / 4.0f},
      // (sin(pi/2 * 0.5125) * 0.5^2.2 + 0.5) * 1.6
      {"spring", Ease::Spring, 1.0510158f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The ends are compared exactly because a tween must land on its value. The plain elastic
    // formula gives 1 + 2^-10 * 1/2, about 1.0005, at progress 1, so that end has to be pinned.
    EXPECT_EQ(eased(c.curve, 0.0f), 0.0f);
    EXPECT_NEAR(eased(c.curve, 0.5f), c.half, 1e-6f);
    EXPECT_EQ(eased(c.curve, 1.0f), 1.0f);
    // Progress outside the tween's time is clamped.
    EXPECT_EQ(eased(c.curve, -0.5f), 0.0f);
    EXPECT_EQ(eased(c.curve, 1.5f), 1.0f);
  }
}

TEST(Ease, PunchSwellsToOneAndRingsOut) {
  EXPECT_EQ(punchCurve(0.0f), 0.0f);
  EXPECT_NEAR(punchCurve(0.0895516f), 1.0f, 1e-6f);
  EXPECT_LT(punchCurve(0.35f), 0.0f);  // the dip after the swell
  EXPECT_NEAR(punchCurve(1.0f), 0.0f, 1e-6f);
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_LE(punchCurve(t), 1.0f + 1e-6f);
}

}  // namespace
}  // namespace cc
