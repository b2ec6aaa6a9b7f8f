#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace cc {

// The shape of one piece of track. Seen from above a piece is a straight or a
// circular arc; its height follows a smooth curve from the start pitch to the
// end pitch, so climbs and drops meet level track without a kink; the rails
// roll from the start bank to the end bank.
//
// Signs: a positive turn goes right, a positive rise climbs, a positive pitch
// points the nose up, a positive bank lowers the right rail (leaning into a
// right-hand curve).
struct TrackShape {
  float length = 10.0f;  // metres, measured along the ground
  float turnDegrees = 0.0f;
  float rise = 0.0f;  // metres
  float startPitchDegrees = 0.0f;
  float endPitchDegrees = 0.0f;
  float startBankDegrees = 0.0f;
  float endBankDegrees = 0.0f;

  static TrackShape straight(float length);
  // A curve of the given radius through the given angle (right for positive).
  static TrackShape curve(float radius, float degrees);
  // Level at both ends, `rise` higher (lower, if negative) at the far end.
  static TrackShape climb(float length, float rise);

  bool operator==(const TrackShape&) const = default;
};

// Where a piece begins: a point and the heading of the track there (degrees
// about +Y from +Z, positive to the right).
struct TrackStart {
  glm::vec3 position{0.0f};
  float headingDegrees = 0.0f;
  bool operator==(const TrackStart&) const = default;
};

// A point of the rails with the frame of a car standing there.
struct TrackPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::quat rotation() const;
};

// A piece of track laid in the world: poses along its rails by distance from
// its start. Distances are measured along the rails (a climb is longer than
// its ground length). Beyond either end the rails are taken to go on straight,
// which is where cars behind the first piece of a track stand.
class TrackGeometry {
 public:
  TrackGeometry() : TrackGeometry(TrackShape{}, TrackStart{}) {}
  TrackGeometry(const TrackShape& shape, const TrackStart& start);

  const TrackShape& shape() const { return shape_; }
  const TrackStart& start() const { return start_; }
  float length() const { return arcLengths_.back(); }

  TrackPose poseAt(float distance) const;
  TrackPose startPose() const { return poseAt(0.0f); }
  TrackPose endPose() const { return poseAt(length()); }
  // Where a following piece must begin to join this one without a gap or a
  // kink; it must also start at this piece's end pitch and bank.
  TrackStart endAsStart() const;

  // Sine of the slope in the direction of travel: positive uphill.
  float slopeAt(float distance) const;
  // How fast the direction of travel turns, per metre: a vector pointing to
  // the centre of the turn whose length is 1 / radius (zero on a straight).
  glm::vec3 curvatureAt(float distance) const;

  // poseAt and curvatureAt together, as the rails need them for every car
  // every step; they share most of their work.
  struct Sample {
    TrackPose pose;
    glm::vec3 curvature{0.0f};
  };
  Sample sampleAt(float distance) const;

 private:
  static constexpr int kSamples = 32;

  // Everything is computed from u, the distance along the ground.
  float groundDistanceAt(float distance) const;
  float heightAt(float u) const;
  float gradeAt(float u) const;  // d height / du
  float gradeChangeAt(float u) const;
  float headingAt(float u) const;  // radians
  float bankAt(float u) const;     // radians

  // The level directions along and across the track at ground distance u,
  // and its grade there: what the pose, the slope and the curvature are
  // worked out from, so that all of them agree to the last bit however they
  // are asked for.
  struct GroundFrame {
    glm::vec3 along{0.0f, 0.0f, 1.0f};
    glm::vec3 across{1.0f, 0.0f, 0.0f};
    float grade = 0.0f;
  };
  GroundFrame frameAtGround(float u) const;
  static glm::vec3 forwardOf(const GroundFrame& frame);
  TrackPose poseAtGround(float u) const { return poseAtGround(u, frameAtGround(u)); }
  TrackPose poseAtGround(float u, const GroundFrame& frame) const;
  glm::vec3 curvatureAtGround(float u, const GroundFrame& frame) const;

  TrackShape shape_;
  TrackStart start_;
  float groundLength_ = 0.0f;
  float turnRadians_ = 0.0f;
  float startGrade_ = 0.0f;
  float endGrade_ = 0.0f;
  std::array<float, kSamples + 1> arcLengths_{};
};

}  // namespace cc
