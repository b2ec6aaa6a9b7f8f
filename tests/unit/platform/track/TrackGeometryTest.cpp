// Piece geometry: where the rails go, how long they are, how pieces join, and
// the slope and curvature the speed law and the couplings read.
#include "platform/track/TrackGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace cc {
namespace {

// Each axis is held to the tolerance by itself, so it bounds the error per component and not the
// distance between the points. The checks are non-fatal, so one call can report all three axes.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(TrackGeometry, StraightRunsAlongItsHeading) {
  // Starting at x = 1, 5 m along +X gives x = 6, while y and z keep their start values.
  const TrackGeometry piece(TrackShape::straight(20.0f), {{1, 2, 3}, 90.0f});
  EXPECT_FLOAT_EQ(piece.length(), 20.0f);
  const TrackPose middle = piece.poseAt(5.0f);
  expectNear(middle.position, {6, 2, 3}, 1e-4f, "heading 90 goes along +X");
  expectNear(middle.forward, {1, 0, 0}, 1e-5f, "forward");
  expectNear(middle.up, {0, 1, 0}, 1e-5f, "up");
  // Right is up cross forward: (0,1,0) x (1,0,0) = (0,0,-1).
  expectNear(middle.right, {0, 0, -1}, 1e-5f, "right");
  EXPECT_EQ(piece.curvatureAt(5.0f), glm::vec3(0.0f));
}

TEST(TrackGeometry, CurvesTurnTheirWayAroundACentreAtTheirRadius) {
  struct Case {
    const char* name;
    float degrees;
    glm::vec3 centre;
  };
  // From the default start the track heads along +Z with +X to its right, so positive degrees put
  // the centre at +X and negative ones at -X.
  const Case cases[] = {{"right", 90.0f, {10, 0, 0}}, {"left", -90.0f, {-10, 0, 0}}};
  for (const Case& c : cases) {
    const TrackGeometry piece(TrackShape::curve(10.0f, c.degrees), {});
    // A quarter circle of radius 10 is about 15.71 m long, so the loop below samples it at 0, 1,
    // ... 15 m.
    EXPECT_NEAR(piece.length(), 10.0f * glm::half_pi<float>(), 1e-4f) << c.name;
    for (float d = 0.0f; d <= piece.length(); d += 1.0f) {
      EXPECT_NEAR(glm::length(piece.poseAt(d).position - c.centre), 10.0f, 1e-3f) << c.name;
      // Curvature is a vector: its length is one over the radius, 1 / 10 = 0.1, and it points from
      // the rails to the centre. The dot product catches a flipped sign, which the length alone
      // would let through.
      const glm::vec3 k = piece.curvatureAt(d);
      EXPECT_NEAR(glm::length(k), 0.1f, 1e-4f) << c.name;
      EXPECT_GT(glm::dot(k, c.centre - piece.poseAt(d).position), 0.0f) << c.name << " inwards";
    }
    const glm::vec3 end = piece.endPose().position;
    expectNear(end, {c.centre.x, 0, 10}, 1e-3f, c.name);
    // The heading keeps its sign: the left turn ends at -90, not at 270.
    EXPECT_NEAR(piece.endAsStart().headingDegrees, c.degrees, 1e-4f) << c.name;
  }
}

TEST(TrackGeometry, ClimbIsLongerThanItsGroundAndLevelAtBothEnds) {
  const TrackGeometry piece(TrackShape::climb(20.0f, 5.0f), {});
  EXPECT_NEAR(piece.endPose().position.y, 5.0f, 1e-4f);
  EXPECT_NEAR(piece.endPose().position.z, 20.0f, 1e-4f);
  // The bounds are the chord, about 20.62 m, and run plus rise, 25 m, which a curve that only goes
  // forward and up cannot reach.
  EXPECT_GT(piece.length(), std::hypot(20.0f, 5.0f)) << "an S-curve is longer than the chord";
  EXPECT_LT(piece.length(), 20.0f + 5.0f);
  EXPECT_NEAR(piece.slopeAt(0.0f), 0.0f, 1e-5f);
  EXPECT_NEAR(piece.slopeAt(piece.length()), 0.0f, 1e-5f);
  // Steepest in the middle: 1.5 rise / length for a cubic that is level at both ends.
  const float grade = 1.5f * 5.0f / 20.0f;
  // Slope is the sine of the pitch, not rise over run: a grade of 0.375 gives 0.375 /
  // sqrt(1.1406), about 0.351. Half the length is the midpoint because the climb is symmetric.
  EXPECT_NEAR(piece.slopeAt(piece.length() / 2), grade / std::sqrt(1 + grade * grade), 1e-3f);
  const TrackGeometry drop(TrackShape::climb(20.0f, -5.0f), {});
  EXPECT_LT(drop.slopeAt(drop.length() / 2), 0.0f);
  // At the foot of the climb the rails curve upwards.
  EXPECT_GT(piece.curvatureAt(0.5f).y, 0.0f);
}

TEST(TrackGeometry, DistancesAreMeasuredAlongTheRails) {
  const TrackGeometry piece(TrackShape::climb(30.0f, 12.0f), {});
  // Chords cut corners, so their sum approaches the curve's length from below. With 600 of them
  // the shortfall has to fit within the 0.01 tolerance.
  const int samples = 600;
  float walked = 0.0f;
  glm::vec3 previous = piece.poseAt(0.0f).position;
  for (int i = 1; i <= samples; ++i) {
    const glm::vec3 next = piece.poseAt(piece.length() * static_cast<float>(i) / samples).position;
    walked += glm::length(next - previous);
    previous = next;
  }
  EXPECT_NEAR(walked, piece.length(), 0.01f);
}

TEST(TrackGeometry, BankingRollsTheCarIntoTheCurve) {
  TrackShape shape = TrackShape::curve(20.0f, 90.0f);
  // Equal banks at both ends leave nothing to blend, so the roll is 30 degrees at whatever
  // distance is sampled.
  shape.startBankDegrees = 30.0f;
  shape.endBankDegrees = 30.0f;
  const TrackGeometry piece(shape, {});
  const TrackPose pose = piece.poseAt(3.0f);
  // The curve has no rise, so up.y is the cosine of the bank alone. On a sloping piece the pitch
  // would enter this angle too.
  EXPECT_NEAR(glm::degrees(std::acos(pose.up.y)), 30.0f, 1e-3f);
  EXPECT_LT(pose.right.y, 0.0f) << "the right rail is the lower one";
  EXPECT_GT(glm::dot(pose.up, piece.curvatureAt(3.0f)), 0.0f) << "up leans to the centre";
}

TEST(TrackGeometry, PoseRotationMatchesItsAxes) {
  // Turn, rise, bank and a skewed heading together keep the axes off the world axes, so a swapped
  // or negated axis in the rotation shows up.
  TrackShape shape = TrackShape::curve(15.0f, -60.0f);
  shape.rise = 4.0f;
  shape.endBankDegrees = -20.0f;
  const TrackGeometry piece(shape, {{0, 0, 0}, 33.0f});
  const TrackPose pose = piece.poseAt(7.0f);
  const glm::quat rotation = pose.rotation();
  expectNear(rotation * glm::vec3(0, 0, 1), pose.forward, 1e-5f, "forward");
  expectNear(rotation * glm::vec3(0, 1, 0), pose.up, 1e-5f, "up");
  expectNear(rotation * glm::vec3(1, 0, 0), pose.right, 1e-5f, "right");
}

// A circuit of mixed pieces, each starting where the last ended: no gap, no
// kink, and the circuit closes on itself.
TEST(TrackGeometry, PiecesJoinedEndToStartAreContinuousAndCloseACircuit) {
  std::vector<TrackShape> shapes;
  TrackShape up = TrackShape::climb(20.0f, 4.0f);
  TrackShape turn = TrackShape::curve(12.0f, 180.0f);
  turn.startBankDegrees = 0.0f;
  turn.endBankDegrees = 0.0f;
  TrackShape down = TrackShape::climb(20.0f, -4.0f);
  // The climbs cancel, +4 and -4, and the two half turns bring the equally long straights back
  // side by side, so the last end meets the first start.
  shapes = {up, turn, down, turn};
  std::vector<TrackGeometry> pieces;
  TrackStart start{{5, 1, -3}, 20.0f};
  for (const TrackShape& shape : shapes) {
    pieces.emplace_back(shape, start);
    // Each piece must be built before the next one, whose start is read from its end.
    start = pieces.back().endAsStart();
  }
  // This covers the three inner joins. The fourth, from the last piece to the first, is checked
  // after the loop.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const TrackPose end = pieces[i].endPose();
    const TrackPose next = pieces[i + 1].startPose();
    expectNear(next.position, end.position, 1e-3f, "position at join " + std::to_string(i));
    expectNear(next.forward, end.forward, 1e-4f, "direction at join " + std::to_string(i));
  }
  expectNear(pieces.back().endPose().position, pieces.front().startPose().position, 1e-3f,
             "circuit closes");
  // Directions are compared as vectors because the heading has gone from 20 to 380 degrees, the
  // same direction but a different number.
  expectNear(pieces.back().endPose().forward, pieces.front().startPose().forward, 1e-4f,
             "circuit closes straight");
}

TEST(TrackGeometry, BeyondItsEndsTheTrackGoesOnStraight) {
  const TrackGeometry piece(TrackShape::curve(10.0f, 90.0f), {});
  const TrackPose before = piece.poseAt(-3.0f);
  expectNear(before.position, {0, 0, -3}, 1e-4f, "behind the start");
  const TrackPose after = piece.poseAt(piece.length() + 2.0f);
  // The right turn ends heading along +X, so 2 m past the end adds 2 to x.
  expectNear(after.position, piece.endPose().position + glm::vec3(2, 0, 0), 1e-3f, "past the end");
  EXPECT_EQ(piece.curvatureAt(-1.0f), glm::vec3(0.0f));
}

TEST(TrackGeometry, DegeneratePiecesStayFinite) {
  TrackShape zero = TrackShape::straight(0.0f);
  // No length and a vertical start pitch, whose tangent is unbounded, are combined to provoke a
  // division by zero or an infinite height.
  zero.startPitchDegrees = 90.0f;
  const TrackGeometry piece(zero, {});
  EXPECT_GT(piece.length(), 0.0f);
  const TrackPose pose = piece.poseAt(0.0f);
  // Both NaN and infinity fail this check. The y components are where a bad pitch would show.
  EXPECT_TRUE(std::isfinite(pose.position.y) && std::isfinite(pose.forward.y));
}

}  // namespace
}  // namespace cc
