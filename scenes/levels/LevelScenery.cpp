#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "scenes/levels/LevelParts.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// ---------------------------------------------------------------- palette

const glm::vec3 kTrunk{0.42f, 0.28f, 0.16f};
const glm::vec3 kLeaves{0.22f, 0.5f, 0.2f};
const glm::vec3 kAutumnLeaves{0.8f, 0.45f, 0.15f};
const glm::vec3 kPineNeedles{0.12f, 0.34f, 0.18f};
const glm::vec3 kSnowyNeedles{0.75f, 0.82f, 0.85f};
const glm::vec3 kRock{0.5f, 0.49f, 0.47f};
const glm::vec3 kSandstone{0.76f, 0.55f, 0.36f};
const glm::vec3 kConcrete{0.72f, 0.72f, 0.7f};
const glm::vec3 kPlatformEdge{0.95f, 0.8f, 0.1f};
const glm::vec3 kRoof{0.7f, 0.18f, 0.15f};
const glm::vec3 kPost{0.3f, 0.3f, 0.34f};
const glm::vec3 kSignBoard{0.1f, 0.35f, 0.8f};
const glm::vec3 kBuffer{0.85f, 0.12f, 0.1f};
const glm::vec3 kLampLight{1.0f, 0.85f, 0.55f};
const glm::vec3 kWalls[] = {{0.93f, 0.88f, 0.78f},
                            {0.85f, 0.6f, 0.45f},
                            {0.7f, 0.78f, 0.88f},
                            {0.95f, 0.95f, 0.95f},
                            {0.8f, 0.85f, 0.6f}};
const glm::vec3 kRoofs[] = {
    {0.55f, 0.2f, 0.15f}, {0.3f, 0.3f, 0.35f}, {0.2f, 0.35f, 0.6f}, {0.45f, 0.3f, 0.2f}};
const glm::vec3 kCanvas[] = {{0.9f, 0.15f, 0.2f}, {0.15f, 0.45f, 0.9f}, {0.95f, 0.75f, 0.1f}};

// Scattered scenery keeps this far from the rails (metres, across).
constexpr float kTreeClearance = 9.0f;
constexpr float kHouseClearance = 14.0f;
constexpr float kScatterMargin = 45.0f;
constexpr int kPlacementTries = 24;

glm::quat headingRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

float headingOf(const glm::vec3& forward) {
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// A small deterministic generator: the same level always looks the same.
class Scatter {
 public:
  explicit Scatter(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 1u) {}
  float unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ % 100000u) / 100000.0f;
  }
  float between(float low, float high) { return low + (high - low) * unit(); }
  int below(int count) { return static_cast<int>(unit() * static_cast<float>(count)) % count; }

 private:
  uint32_t state_;
};

bool wintry(const EnvironmentLook& look) {
  return look.terrainColor.r > 0.8f && look.terrainColor.b > 0.8f;
}

bool sandy(const EnvironmentLook& look) {
  return look.terrainColor.r > 0.7f && look.terrainColor.b < 0.5f;
}

bool autumnal(const EnvironmentLook& look) {
  return look.terrainColor.r > 0.5f && look.terrainColor.g < 0.5f;
}

bool dark(const EnvironmentLook& look) {
  return look.skyTopColor.r + look.skyTopColor.g + look.skyTopColor.b < 0.4f;
}

// ---------------------------------------------------------------- props

void addProp(World& world, const PropData& prop, const EnvironmentLook& look, int variant) {
  const float s = prop.size;
  GameObject& object = world.createObject("Prop");
  object.transform().setPosition(prop.position);
  object.transform().setRotation(headingRotation(prop.heading));
  switch (prop.kind) {
    case PropKind::Tree: {
      const bool fall = autumnal(look);
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 1.2f * s, 0.0f},
                 glm::vec3(0.4f, 2.4f, 0.4f) * s, kTrunk);
      addShapeTo(object, PrimitiveShape::Sphere, {0.0f, 3.4f * s, 0.0f},
                 glm::vec3(3.0f, 2.8f, 3.0f) * s, fall ? kAutumnLeaves : kLeaves);
      break;
    }
    case PropKind::Pine:
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 0.8f * s, 0.0f},
                 glm::vec3(0.35f, 1.6f, 0.35f) * s, kTrunk);
      addShapeTo(object, PrimitiveShape::Cone, {0.0f, 3.6f * s, 0.0f},
                 glm::vec3(2.6f, 5.0f, 2.6f) * s, wintry(look) ? kSnowyNeedles : kPineNeedles);
      break;
    case PropKind::Rock:
      addShapeTo(object, PrimitiveShape::Sphere, {0.0f, 0.5f * s, 0.0f},
                 glm::vec3(2.4f, 1.5f, 1.9f) * s, sandy(look) ? kSandstone : kRock);
      break;
    case PropKind::House:
      addShapeTo(object, PrimitiveShape::Box, {0.0f, 2.0f * s, 0.0f},
                 glm::vec3(6.0f, 4.0f, 5.0f) * s, kWalls[variant % 5]);
      addShapeTo(object, PrimitiveShape::Box, {0.0f, 4.4f * s, 0.0f},
                 glm::vec3(6.6f, 0.8f, 5.6f) * s, kRoofs[variant % 4]);
      addShapeTo(object, PrimitiveShape::Box, {0.0f, 1.1f * s, 2.52f * s},
                 glm::vec3(1.1f, 2.2f, 0.1f) * s, kPost);
      break;
    case PropKind::Tower:
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 7.0f * s, 0.0f},
                 glm::vec3(1.6f, 14.0f, 1.6f) * s, kConcrete);
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 14.5f * s, 0.0f},
                 glm::vec3(5.0f, 2.0f, 5.0f) * s, kWalls[variant % 5]);
      addShapeTo(object, PrimitiveShape::Cone, {0.0f, 16.5f * s, 0.0f},
                 glm::vec3(5.4f, 2.2f, 5.4f) * s, kRoofs[variant % 4]);
      break;
    case PropKind::Tent:
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 1.2f * s, 0.0f},
                 glm::vec3(6.0f, 2.4f, 6.0f) * s, {0.96f, 0.94f, 0.9f});
      addShapeTo(object, PrimitiveShape::Cone, {0.0f, 3.6f * s, 0.0f},
                 glm::vec3(6.6f, 2.6f, 6.6f) * s, kCanvas[variant % 3]);
      break;
    case PropKind::Lamp: {
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 2.2f * s, 0.0f},
                 glm::vec3(0.15f, 4.4f, 0.15f) * s, kPost);
      ShapeRenderer& bulb = addShapeTo(object, PrimitiveShape::Sphere, {0.0f, 4.5f * s, 0.0f},
                                       glm::vec3(0.5f) * s, kLampLight);
      bulb.emission = dark(look) ? 1.0f : 0.4f;
      break;
    }
    case PropKind::Flag:
      addShapeTo(object, PrimitiveShape::Cylinder, {0.0f, 3.0f * s, 0.0f},
                 glm::vec3(0.12f, 6.0f, 0.12f) * s, kPost);
      addShapeTo(object, PrimitiveShape::Box, {0.7f * s, 5.4f * s, 0.0f},
                 glm::vec3(1.4f, 0.9f, 0.05f) * s, kCanvas[variant % 3]);
      break;
  }
}

// Trees, pines, rocks and houses around the course, never on the rails.
void scatterProps(LevelBuild& build) {
  const ScatterData& wanted = build.level.scatter;
  const LevelPlan& plan = build.plan;
  const glm::vec3 low = plan.boundsMin() - glm::vec3(kScatterMargin);
  const glm::vec3 high = plan.boundsMax() + glm::vec3(kScatterMargin);
  Scatter scatter(wanted.seed);
  const auto place = [&](PropKind kind, int count, float clearance, float smallest, float largest) {
    for (int i = 0; i < count; ++i) {
      for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const glm::vec3 at{scatter.between(low.x, high.x), 0.0f, scatter.between(low.z, high.z)};
        if (plan.distanceToRails(at) < clearance) continue;
        PropData prop{kind, at, scatter.between(smallest, largest), scatter.between(0.0f, 360.0f)};
        addProp(build.world, prop, build.level.look, scatter.below(60));
        break;
      }
    }
  };
  place(PropKind::House, wanted.houses, kHouseClearance, 0.9f, 1.4f);
  place(PropKind::Tree, wanted.trees, kTreeClearance, 0.8f, 1.5f);
  place(PropKind::Pine, wanted.pines, kTreeClearance, 0.9f, 1.8f);
  place(PropKind::Rock, wanted.rocks, kTreeClearance * 0.6f, 0.6f, 2.2f);
}

}  // namespace

// ---------------------------------------------------------------- shapes

ShapeRenderer& addShapeTo(GameObject& object, PrimitiveShape shape, const glm::vec3& offset,
                          const glm::vec3& size, const glm::vec3& colour) {
  auto* look = object.addComponent<ShapeRenderer>();
  look->setShape(shape);
  look->offset = offset;
  look->size = size;
  look->color = colour;
  return *look;
}

void addEnvironment(LevelBuild& build) {
  const EnvironmentLook& look = build.level.look;
  auto* environment = build.world.createObject("Environment").addComponent<Environment>();
  environment->sunDirection = look.sunDirection;
  environment->sunColor = look.sunColor;
  environment->skyLight = look.skyLight;
  environment->groundLight = look.groundLight;
  environment->skyTopColor = look.skyTopColor;
  environment->skyHorizonColor = look.skyHorizonColor;
  environment->fogColor = look.fogColor;
  environment->fogStart = look.fogStart;
  environment->fogEnd = look.fogEnd;
  environment->terrain = look.terrain;
  environment->terrainHeight = look.terrainHeight;
  environment->terrainColor = look.terrainColor;
  environment->trees = look.trees;
  environment->hills = look.hills;
  environment->scenerySeed = look.scenerySeed;
}

// ---------------------------------------------------------------- stations

// The platform along the station volume, its roof, a ticket booth and the
// "stop1" sign the controller retires once the train has left.
void addStationLook(LevelBuild& build, const StationData& stop, int number) {
  World& world = build.world;
  const float from = build.plan.distanceOn(stop.piece, stop.distance).value_or(0.0f);
  const std::optional<TrackPose> middle = build.plan.poseAt(stop.piece, from + 0.5f * stop.length);
  if (!middle) return;
  const float side = static_cast<float>(stop.side);
  const float railHeight = middle->position.y;
  const float top = railHeight + 0.4f;
  const float length = stop.length + 8.0f;
  const std::string name = "Station" + std::to_string(number);

  GameObject& platform = world.createObject(name);
  glm::vec3 centre = middle->position + middle->right * (side * 3.2f);
  centre.y = 0.0f;
  platform.transform().setPosition(centre);
  platform.transform().setRotation(headingRotation(headingOf(middle->forward)));
  addShapeTo(platform, PrimitiveShape::Box, {0.0f, 0.5f * top, 0.0f}, {3.0f, top, length},
             kConcrete);
  addShapeTo(platform, PrimitiveShape::Box, {-side * 1.35f, top + 0.01f, 0.0f},
             {0.3f, 0.02f, length}, kPlatformEdge);
  for (float z : {-0.4f * length, 0.0f, 0.4f * length}) {
    addShapeTo(platform, PrimitiveShape::Cylinder, {side * 1.0f, top + 1.6f, z}, {0.2f, 3.2f, 0.2f},
               kPost);
  }
  addShapeTo(platform, PrimitiveShape::Box, {side * 0.3f, top + 3.3f, 0.0f}, {3.8f, 0.25f, length},
             kRoof);
  addShapeTo(platform, PrimitiveShape::Box, {side * 3.4f, 1.4f, 0.2f * length}, {2.6f, 2.8f, 2.6f},
             kWalls[number % 5]);
  addShapeTo(platform, PrimitiveShape::Box, {side * 3.4f, 3.0f, 0.2f * length}, {3.0f, 0.4f, 3.0f},
             kRoofs[number % 4]);

  GameObject& sign = world.createObject("StopSign" + std::to_string(number), &platform);
  sign.setTag(tags::kStationSign);
  sign.transform().setLocalPosition({-side * 0.9f, top, 0.5f * length - 1.0f});
  addShapeTo(sign, PrimitiveShape::Cylinder, {0.0f, 1.2f, 0.0f}, {0.12f, 2.4f, 0.12f}, kPost);
  addShapeTo(sign, PrimitiveShape::Box, {0.0f, 2.5f, 0.0f}, {1.2f, 0.6f, 0.08f}, kSignBoard);
}

// A shed over the last stretch and a buffer stop where the rails end.
void addParkingLook(LevelBuild& build) {
  World& world = build.world;
  const ParkingData& park = build.level.parking;
  const float from = build.plan.distanceOn(park.piece, park.distance).value_or(0.0f);
  const std::optional<TrackPose> middle = build.plan.poseAt(park.piece, from + 0.5f * park.length);
  const std::optional<TrackPose> end = build.plan.poseAt(park.piece, -0.01f);
  if (!middle || !end) return;
  GameObject& shed = world.createObject("CarPark");
  glm::vec3 centre = middle->position;
  centre.y = 0.0f;
  shed.transform().setPosition(centre);
  shed.transform().setRotation(headingRotation(headingOf(middle->forward)));
  const float top = middle->position.y;
  const float length = park.length + 6.0f;
  for (float x : {-2.8f, 2.8f}) {
    for (float z : {-0.45f * length, 0.0f, 0.45f * length}) {
      addShapeTo(shed, PrimitiveShape::Box, {x, 0.5f * (top + 4.5f), z}, {0.3f, top + 4.5f, 0.3f},
                 kPost);
    }
  }
  addShapeTo(shed, PrimitiveShape::Box, {0.0f, top + 4.6f, 0.0f}, {6.4f, 0.3f, length}, kRoof);
  addShapeTo(shed, PrimitiveShape::Box,
             {3.5f * static_cast<float>(park.side), 0.5f * (top + 0.4f), 0.0f},
             {2.6f, top + 0.4f, length}, kConcrete);

  GameObject& buffer = world.createObject("BufferStop");
  buffer.transform().setPosition(end->position + end->forward * 1.0f);
  buffer.transform().setRotation(headingRotation(headingOf(end->forward)));
  addShapeTo(buffer, PrimitiveShape::Box, {0.0f, 0.6f, 0.0f}, {2.4f, 1.2f, 0.6f}, kBuffer);
}

void addProps(LevelBuild& build) {
  int variant = 0;
  for (PropData prop : build.level.props) {
    prop.position += build.plan.shift();
    addProp(build.world, prop, build.level.look, variant++);
  }
  scatterProps(build);
}

// ---------------------------------------------------------------- other cars

// The other cart: a yellow works car with a flashing light, easy to spot.
void addOtherCartLook(World& world, GameObject& cart) {
  GameObject& model = world.createObject("AiCartModel", &cart);
  addShapeTo(model, PrimitiveShape::Box, {0.0f, 0.75f, 0.0f}, {1.8f, 0.8f, 3.4f},
             {0.95f, 0.75f, 0.1f});
  addShapeTo(model, PrimitiveShape::Box, {0.0f, 1.5f, -0.6f}, {1.5f, 0.9f, 1.4f},
             {0.15f, 0.15f, 0.18f});
  addShapeTo(model, PrimitiveShape::Box, {0.0f, 0.8f, 1.72f}, {1.8f, 0.3f, 0.05f},
             {0.1f, 0.1f, 0.1f});
  ShapeRenderer& light = addShapeTo(model, PrimitiveShape::Sphere, {0.0f, 2.1f, -0.6f},
                                    glm::vec3(0.35f), {1.0f, 0.5f, 0.05f});
  light.emission = 1.0f;
}

void addWaitingCarLook(World& world, GameObject& car, int number) {
  GameObject& model = world.createObject("ParkTrainModel" + std::to_string(number), &car);
  addShapeTo(model, PrimitiveShape::Box, {0.0f, 0.75f, 0.0f}, {1.8f, 0.8f, 3.4f},
             {0.2f, 0.45f, 0.9f});
  addShapeTo(model, PrimitiveShape::Box, {0.0f, 1.3f, 0.0f}, {1.4f, 0.5f, 2.4f},
             {0.95f, 0.95f, 0.95f});
}

}  // namespace cc
