#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/track/TrackGeometry.h"

namespace cc {

class GameObject;
class TrackPiece;
class World;

// Lays track in a scene: each piece is a new object that begins where the
// last one ended, facing the way it ended, linked as its next piece. Scene
// builders and tests write a course as a list of shapes.
class TrackBuilder {
 public:
  // The first piece begins at `start`, heading `headingDegrees` (+Y turns,
  // 0 along +Z).
  TrackBuilder(World& world, const glm::vec3& start, float headingDegrees = 0.0f);
  // The first piece begins at the end of `piece` without being linked to it:
  // a branch, for a track switch to link.
  TrackBuilder(World& world, TrackPiece& branchFrom);

  TrackPiece& add(std::string name, const TrackShape& shape);
  TrackPiece& straight(std::string name, float length);
  TrackPiece& curve(std::string name, float radius, float degrees);
  TrackPiece& climb(std::string name, float length, float rise);
  // Links the last piece back to the first.
  void closeLoop();

  // Gives every piece laid so far the same settings (km/h and newtons).
  void setSpeeds(float accelerationTarget, float accelerationForce, float brakeTarget,
                 float brakeForce);

  const std::vector<TrackPiece*>& pieces() const { return pieces_; }
  TrackPiece& first() const { return *pieces_.front(); }
  TrackPiece& last() const { return *pieces_.back(); }

 private:
  World& world_;
  TrackStart start_;
  // A branch takes over the pitch and bank at the end of the piece it leaves.
  bool branch_ = false;
  float startPitch_ = 0.0f;
  float startBank_ = 0.0f;
  std::vector<TrackPiece*> pieces_;
};

}  // namespace cc
