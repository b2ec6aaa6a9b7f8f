#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ShapeRenderer.h"
#include "scenes/levels/LevelData.h"
#include "scenes/levels/LevelPlan.h"

namespace cc {

class GameManager;
class GameObject;
class RailCart;
class Slider;
class TrackPiece;
class TrackSwitch;
class World;

// What the parts of a level scene share while the builder lays them out.
// Pointers are only held during the build, inside one builder call.
struct LevelBuild {
  LevelBuild(World& w, const LevelData& data, const LevelPlan& layout)
      : world(w), level(data), plan(layout) {}

  World& world;
  const LevelData& level;
  const LevelPlan& plan;

  std::map<std::string, TrackPiece*, std::less<>> pieces;
  TrackSwitch* trackSwitch = nullptr;
  std::vector<RailCart*> train;
  GameObject* leadCar = nullptr;
  GameObject* pivot = nullptr;
  GameObject* otherCart = nullptr;
  std::vector<GameObject*> seats;

  GameManager* controller = nullptr;
  GameObject* canvas = nullptr;
  Slider* speedSlider = nullptr;

  TrackPiece* piece(std::string_view name) const;
};

// The scene's look: shapes, props, station buildings (LevelScenery.cpp).
// A primitive on the object, at `offset` in its frame.
ShapeRenderer& addShapeTo(GameObject& object, PrimitiveShape shape, const glm::vec3& offset,
                          const glm::vec3& size, const glm::vec3& colour);
void addEnvironment(LevelBuild& build);
void addStationLook(LevelBuild& build, const StationData& stop, int number);
void addParkingLook(LevelBuild& build);
void addProps(LevelBuild& build);
void addOtherCartLook(World& world, GameObject& cart);
void addWaitingCarLook(World& world, GameObject& car, int number);

// The screens of the ride: HUD, countdown, help hands, pause page and the
// other cart's help popup (LevelHud.cpp).
void addCanvas(LevelBuild& build);
void addHelpPopUp(LevelBuild& build);

// Slow-down signs before the speed checks and the hairpins (TrackSigns.cpp).
void addTrackSigns(LevelBuild& build);

}  // namespace cc
