#include "platform/track/TrackGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace cc {

namespace {

constexpr float kShortestPiece = 0.01f;
// Steeper than this the height profile would stand on end; a piece is a
// function of its ground distance, so it can't loop.
constexpr float kSteepestPitchDegrees = 80.0f;

float gradeOfPitch(float degrees) {
  const float clamped = std::clamp(degrees, -kSteepestPitchDegrees, kSteepestPitchDegrees);
  return std::tan(glm::radians(clamped));
}

glm::vec3 rotateAboutUp(const glm::vec3& v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

}  // namespace

TrackShape TrackShape::straight(float length) {
  TrackShape shape;
  shape.length = length;
  return shape;
}

TrackShape TrackShape::curve(float radius, float degrees) {
  TrackShape shape;
  shape.length = std::fabs(radius) * std::fabs(glm::radians(degrees));
  shape.turnDegrees = degrees;
  return shape;
}

TrackShape TrackShape::climb(float length, float rise) {
  TrackShape shape;
  shape.length = length;
  shape.rise = rise;
  return shape;
}

glm::quat TrackPose::rotation() const {
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

TrackGeometry::TrackGeometry(const TrackShape& shape, const TrackStart& start)
    : shape_(shape), start_(start) {
  groundLength_ = std::max(shape.length, kShortestPiece);
  turnRadians_ = glm::radians(shape.turnDegrees);
  startGrade_ = gradeOfPitch(shape.startPitchDegrees);
  endGrade_ = gradeOfPitch(shape.endPitchDegrees);
  // Rail length by the trapezoid rule on the slope factor; exact on level
  // track and within a millimetre on the steepest usual climbs.
  arcLengths_[0] = 0.0f;
  const float du = groundLength_ / kSamples;
  float previous = std::sqrt(1.0f + gradeAt(0.0f) * gradeAt(0.0f));
  for (int i = 1; i <= kSamples; ++i) {
    const float g = gradeAt(du * static_cast<float>(i));
    const float factor = std::sqrt(1.0f + g * g);
    arcLengths_[i] = arcLengths_[i - 1] + 0.5f * (previous + factor) * du;
    previous = factor;
  }
}

// Cubic Hermite from height 0 with the start grade to `rise` with the end
// grade; t runs from 0 to 1 along the ground.
float TrackGeometry::heightAt(float u) const {
  const float t = std::clamp(u / groundLength_, 0.0f, 1.0f);
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  return h10 * groundLength_ * startGrade_ + h01 * shape_.rise + h11 * groundLength_ * endGrade_;
}

float TrackGeometry::gradeAt(float u) const {
  const float t = std::clamp(u / groundLength_, 0.0f, 1.0f);
  const float t2 = t * t;
  const float d10 = 3.0f * t2 - 4.0f * t + 1.0f;
  const float d01 = -6.0f * t2 + 6.0f * t;
  const float d11 = 3.0f * t2 - 2.0f * t;
  return d10 * startGrade_ + d01 * shape_.rise / groundLength_ + d11 * endGrade_;
}

float TrackGeometry::gradeChangeAt(float u) const {
  const float t = std::clamp(u / groundLength_, 0.0f, 1.0f);
  const float dd10 = 6.0f * t - 4.0f;
  const float dd01 = -12.0f * t + 6.0f;
  const float dd11 = 6.0f * t - 2.0f;
  return (dd10 * startGrade_ + dd01 * shape_.rise / groundLength_ + dd11 * endGrade_) /
         groundLength_;
}

float TrackGeometry::headingAt(float u) const {
  return glm::radians(start_.headingDegrees) + turnRadians_ * (u / groundLength_);
}

float TrackGeometry::bankAt(float u) const {
  const float t = std::clamp(u / groundLength_, 0.0f, 1.0f);
  return glm::radians(shape_.startBankDegrees +
                      (shape_.endBankDegrees - shape_.startBankDegrees) * t);
}

float TrackGeometry::groundDistanceAt(float distance) const {
  const float* begin = arcLengths_.data();
  const float* end = begin + arcLengths_.size();
  const float* above = std::upper_bound(begin, end, distance);
  const int i = std::clamp(static_cast<int>(above - begin) - 1, 0, kSamples - 1);
  const float span = arcLengths_[i + 1] - arcLengths_[i];
  const float fraction = span > 0.0f ? (distance - arcLengths_[i]) / span : 0.0f;
  return (static_cast<float>(i) + fraction) * (groundLength_ / kSamples);
}

TrackGeometry::GroundFrame TrackGeometry::frameAtGround(float u) const {
  const float heading = headingAt(u);
  GroundFrame frame;
  frame.across = {std::cos(heading), 0.0f, -std::sin(heading)};
  frame.along = {std::sin(heading), 0.0f, std::cos(heading)};
  frame.grade = gradeAt(u);
  return frame;
}

glm::vec3 TrackGeometry::forwardOf(const GroundFrame& frame) {
  return glm::normalize(frame.along + glm::vec3(0.0f, frame.grade, 0.0f));
}

TrackPose TrackGeometry::poseAtGround(float u, const GroundFrame& frame) const {
  // The ground track in the piece's own frame (heading 0 along +Z): a
  // straight, or an arc whose heading grows linearly with u.
  glm::vec3 local{0.0f, heightAt(u), u};
  if (std::fabs(turnRadians_) > 1e-6f) {
    const float curvature = turnRadians_ / groundLength_;
    const float turned = curvature * u;
    local.x = (1.0f - std::cos(turned)) / curvature;
    local.z = std::sin(turned) / curvature;
  }

  TrackPose pose;
  pose.position = start_.position + rotateAboutUp(local, glm::radians(start_.headingDegrees));
  pose.forward = forwardOf(frame);
  const glm::vec3 levelUp = glm::cross(pose.forward, frame.across);
  const float bank = bankAt(u);
  pose.up = glm::normalize(std::cos(bank) * levelUp + std::sin(bank) * frame.across);
  pose.right = glm::normalize(glm::cross(pose.up, pose.forward));
  return pose;
}

TrackPose TrackGeometry::poseAt(float distance) const {
  const float total = length();
  if (distance < 0.0f) {
    TrackPose pose = poseAtGround(0.0f);
    pose.position += pose.forward * distance;
    return pose;
  }
  if (distance > total) {
    TrackPose pose = poseAtGround(groundLength_);
    pose.position += pose.forward * (distance - total);
    return pose;
  }
  return poseAtGround(groundDistanceAt(distance));
}

TrackStart TrackGeometry::endAsStart() const {
  return {endPose().position, start_.headingDegrees + shape_.turnDegrees};
}

// The forward axis of poseAt without the rest of the pose: the rails ask for
// the slope under every car every step.
float TrackGeometry::slopeAt(float distance) const {
  float u = groundLength_;
  if (distance < 0.0f) {
    u = 0.0f;
  } else if (distance <= length()) {
    u = groundDistanceAt(distance);
  }
  return forwardOf(frameAtGround(u)).y;
}

glm::vec3 TrackGeometry::curvatureAt(float distance) const {
  if (distance < 0.0f || distance > length()) return glm::vec3(0.0f);
  const float u = groundDistanceAt(distance);
  return curvatureAtGround(u, frameAtGround(u));
}

TrackGeometry::Sample TrackGeometry::sampleAt(float distance) const {
  if (distance < 0.0f || distance > length()) return {poseAt(distance), glm::vec3(0.0f)};
  const float u = groundDistanceAt(distance);
  const GroundFrame frame = frameAtGround(u);
  return {poseAtGround(u, frame), curvatureAtGround(u, frame)};
}

glm::vec3 TrackGeometry::curvatureAtGround(float u, const GroundFrame& frame) const {
  // r(u) = ground track + height; |r'| = sqrt(1 + g^2). The change of the unit
  // tangent per metre of rail is (r'' - T (T . r'')) / |r'|^2.
  const glm::vec3 firstDerivative = frame.along + glm::vec3(0.0f, frame.grade, 0.0f);
  const glm::vec3 secondDerivative =
      frame.across * (turnRadians_ / groundLength_) + glm::vec3(0.0f, gradeChangeAt(u), 0.0f);
  const float speedSquared = glm::dot(firstDerivative, firstDerivative);
  const glm::vec3 tangent = firstDerivative / std::sqrt(speedSquared);
  return (secondDerivative - tangent * glm::dot(tangent, secondDerivative)) / speedSquared;
}

}  // namespace cc
