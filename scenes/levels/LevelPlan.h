#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/track/TrackGeometry.h"
#include "scenes/levels/LevelData.h"

namespace cc {

// Which course of a level a piece belongs to.
enum class CourseRole { Player, Branch, OtherCart, WaitingTrain, Scenery };

// One piece as it will lie in the level scene.
struct PlannedPiece {
  PieceData data;
  CourseRole role = CourseRole::Player;
  // Index among the branches or scenery tracks; 0 otherwise.
  int courseIndex = 0;
  TrackGeometry geometry;
  // The piece its raw link leads to (before any switch), or empty.
  std::string next;
};

// Where every piece of a level lies, worked out from the data alone, before
// any scene object exists: the builder lays the pieces from it, and places
// the trigger volumes, stations, crossings and scenery by it. Tests and the
// autopilot read the layout from it too.
//
// The whole level is moved so that the other-cart help popup, which shows at
// the world's origin, appears right where the player meets its trigger, and
// rests out of sight 11 m above the origin otherwise: in levels without that
// trigger the origin lies well away from the park.
class LevelPlan {
 public:
  explicit LevelPlan(LevelData level);

  const LevelData& level() const { return level_; }
  // Mistakes in the data (unknown piece names, places off their piece...).
  const std::vector<std::string>& errors() const { return errors_; }

  const std::vector<PlannedPiece>& pieces() const { return pieces_; }
  const PlannedPiece* piece(std::string_view name) const;
  // The pieces of one course, in order.
  std::vector<const PlannedPiece*> course(CourseRole role, int index = 0) const;

  // A place along a piece (a negative distance counts back from its end);
  // null for an unknown piece.
  std::optional<float> distanceOn(std::string_view piece, float distance) const;
  std::optional<TrackPose> poseAt(std::string_view piece, float distance) const;

  // How far the design was moved to put the origin where it belongs.
  glm::vec3 shift() const { return shift_; }
  // A point given in the frame of the train's start (right, up, forward).
  glm::vec3 fromStartFrame(const glm::vec3& offset) const;

  // The lowest and highest points of every course, rails sampled every few metres.
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }
  // Horizontal distance from a point to the nearest rail of any course.
  float distanceToRails(const glm::vec3& point) const;

 private:
  void planAll(const glm::vec3& shift);
  bool planCourse(const CourseData& course, CourseRole role, int index, const glm::vec3& shift);
  std::optional<TrackStart> startOf(const CourseData& course, const glm::vec3& shift);
  void measure();
  glm::vec3 originFor() const;
  void checkPlaces();
  // The piece a cue stands on; notes a mistake when it is unknown or unnamed.
  const PlannedPiece* cuePiece(std::string_view what, const std::string& name);

  LevelData level_;
  std::vector<PlannedPiece> pieces_;
  std::vector<std::string> errors_;
  glm::vec3 shift_{0.0f};
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  std::vector<glm::vec3> railSamples_;
};

}  // namespace cc
