// Warning signs beside the track before every speed check and every stretch
// where the couplings weaken (a hairpin): a red-rimmed board with a black
// chevron pointing down, "slow down", on a post to the right of the rails,
// far enough ahead that a player who sees it has time to pull the lever back.
// Scenery only: shapes on objects of their own, with no collider, so that
// nothing of the ride (physics, triggers, the game's finds) ever meets them.

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "scenes/levels/LevelParts.h"
#include "scenes/levels/LevelPlan.h"
#include "scenes/levels/LevelScene.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// Seconds of warning at a brisk 60 km/h: some 50 m.
constexpr float kSignAhead = 50.0f;
constexpr float kSignBeside = 3.0f;
constexpr float kPostHeight = 2.6f;
constexpr float kBoardDiameter = 1.8f;

constexpr glm::vec3 kPostGrey{0.55f, 0.56f, 0.6f};
constexpr glm::vec3 kSignRed{0.86f, 0.12f, 0.1f};
constexpr glm::vec3 kSignWhite{0.96f, 0.96f, 0.94f};
constexpr glm::vec3 kSignBlack{0.08f, 0.08f, 0.1f};

bool warnsOfSpeed(const TriggerData& volume) {
  return volume.name == triggers::kSpeedCheck || volume.name == triggers::kCouplingChanger;
}

// The place `back` metres before a point of the player's course, stepping
// back over the pieces before it where the point lies close to a piece's
// start; null where the course has no such place.
std::optional<TrackPose> poseBefore(const LevelPlan& plan, const std::string& piece, float distance,
                                    float back) {
  const std::vector<const PlannedPiece*> course = plan.course(CourseRole::Player);
  std::optional<float> along = plan.distanceOn(piece, distance);
  if (!along) return std::nullopt;
  size_t index = 0;
  while (index < course.size() && course[index]->data.name != piece) ++index;
  if (index == course.size()) return std::nullopt;
  float at = *along - back;
  while (at < 0.0f && index > 0) {
    --index;
    at += course[index]->geometry.length();
  }
  if (at < 0.0f) return std::nullopt;
  return course[index]->geometry.poseAt(at);
}

// A part of the board turned about its own axis (for the chevron's arms) or
// laid face-on (the discs stand along y until turned).
GameObject& boardPart(World& world, const std::string& name, GameObject& board, const glm::vec3& at,
                      const glm::quat& turn) {
  GameObject& part = world.createObject(name, &board);
  part.transform().setLocalPosition(at);
  part.transform().setLocalRotation(turn);
  return part;
}

void addSign(World& world, const std::string& name, const TrackPose& pose) {
  GameObject& sign = world.createObject(name);
  // On the ground, however high the rails run there (a lift hill's crest):
  // the post reaches up to the board beside the train.
  glm::vec3 foot = pose.position + pose.right * kSignBeside;
  const float postHeight = std::max(foot.y, 0.0f) + kPostHeight;
  foot.y = 0.0f;
  sign.transform().setPosition(foot);
  // Facing the train that comes up to it.
  const float heading = std::atan2(pose.forward.x, pose.forward.z);
  sign.transform().setRotation(glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
  addShapeTo(sign, PrimitiveShape::Cylinder, {0.0f, 0.5f * postHeight, 0.0f},
             {0.1f, postHeight, 0.1f}, kPostGrey);

  const glm::quat faceOn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  GameObject& board = boardPart(world, name + "Board", sign,
                                {0.0f, postHeight + 0.5f * kBoardDiameter, -0.08f}, faceOn);
  addShapeTo(board, PrimitiveShape::Cylinder, glm::vec3(0.0f),
             {kBoardDiameter, 0.05f, kBoardDiameter}, kSignRed);
  addShapeTo(board, PrimitiveShape::Cylinder, {0.0f, -0.03f, 0.0f},
             {0.78f * kBoardDiameter, 0.02f, 0.78f * kBoardDiameter}, kSignWhite);
  // The chevron: two black arms meeting at the bottom, in front of the face.
  for (const float side : {-1.0f, 1.0f}) {
    const glm::quat arm = glm::angleAxis(glm::radians(-side * 40.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    GameObject& bar = boardPart(world, name + (side < 0.0f ? "ArmLeft" : "ArmRight"), sign,
                                {side * 0.24f, postHeight + 0.5f * kBoardDiameter, -0.13f}, arm);
    addShapeTo(bar, PrimitiveShape::Box, glm::vec3(0.0f), {0.17f, 0.7f, 0.02f}, kSignBlack);
  }
}

}  // namespace

void addTrackSigns(LevelBuild& build) {
  int number = 0;
  for (const TriggerData& volume : build.level.triggers) {
    if (!warnsOfSpeed(volume)) continue;
    const std::optional<TrackPose> pose =
        poseBefore(build.plan, volume.piece, volume.distance, kSignAhead);
    if (!pose) continue;
    addSign(build.world, "SlowSign" + std::to_string(++number), *pose);
  }
}

}  // namespace cc
