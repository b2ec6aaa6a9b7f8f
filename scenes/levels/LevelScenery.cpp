/*
 * Gives a level its visible surroundings: light and landscape, platforms, the parking shed, props
 * and the looks of the other cars. Props and cars are objects whose tag names a model for the
 * window to draw, while stations and the shed are assembled from simple shapes. A pose at the
 * middle of the stop sets the centre and heading of such a building, and its parts are then laid
 * out in the object's own frame, x across and z along the track. Scattered props draw on one
 * seeded generator, so the order of the draws decides how a level looks.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "scenes/levels/LevelParts.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// ---------------------------------------------------------------- palette

const glm::vec3 kConcrete{0.74f, 0.73f, 0.7f};
const glm::vec3 kPaving{0.62f, 0.6f, 0.58f};
const glm::vec3 kPlatformEdge{0.98f, 0.82f, 0.1f};
const glm::vec3 kRoof{0.72f, 0.2f, 0.16f};
const glm::vec3 kRoofUnder{0.9f, 0.86f, 0.8f};
const glm::vec3 kPost{0.3f, 0.3f, 0.34f};
const glm::vec3 kRailing{0.95f, 0.95f, 0.95f};
const glm::vec3 kSignBoard{0.1f, 0.35f, 0.8f};
const glm::vec3 kWood{0.58f, 0.4f, 0.24f};
const glm::vec3 kGlass{0.3f, 0.45f, 0.6f};
const glm::vec3 kBuffer{0.85f, 0.12f, 0.1f};
const glm::vec3 kLampLight{1.0f, 0.85f, 0.55f};
// addBooth picks from this list with number % 5, so the divisor there has to follow the length of
// the list.
const glm::vec3 kWalls[] = {{0.93f, 0.88f, 0.78f},
                            {0.85f, 0.6f, 0.45f},
                            {0.7f, 0.78f, 0.88f},
                            {0.95f, 0.95f, 0.95f},
                            {0.8f, 0.85f, 0.6f}};
// Booths pick from these four with number % 4, and the parking shed takes entry 1 for its whole
// roof.
const glm::vec3 kRoofs[] = {
    {0.55f, 0.2f, 0.15f}, {0.3f, 0.3f, 0.35f}, {0.2f, 0.35f, 0.6f}, {0.45f, 0.3f, 0.2f}};

// Scattered scenery keeps this far from the rails (metres, across).
constexpr float kTreeClearance = 9.0f;
constexpr float kHouseClearance = 14.0f;
// The scatter area reaches this far beyond the plan's bounds on each side.
constexpr float kScatterMargin = 45.0f;
// A prop that finds no clear spot in this many tries is left out, so a crowded level may hold
// fewer props than its data asks for.
constexpr int kPlacementTries = 24;

// The tags the window reads to draw its own models: "Scenery:" ones never
// move and are made with the ground; a plain "Scenery" object's shapes are
// made with the ground in the same way.
constexpr const char* kStillScenery = "Scenery";

// A turn about the upright axis that takes +z to the heading: 0 degrees looks along +z and 90
// along +x.
glm::quat headingRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The inverse of headingRotation: forward (1, 0, 0) gives atan2(1, 0), which is 90 degrees. The
// height of the direction is ignored, so a building beside sloping rails still stands upright.
float headingOf(const glm::vec3& forward) {
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// A small deterministic generator: the same level always looks the same.
class Scatter {
 public:
  // The added 1 gives seed 0 a state of 1. A state of zero would stay zero through every shift and
  // xor below.
  explicit Scatter(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 1u) {}
  float unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The remainder runs from 0 to 99999, so the result is at least 0 and stays below 1.
    return static_cast<float>(state_ % 100000u) / 100000.0f;
  }
  float between(float low, float high) { return low + (high - low) * unit(); }
  // With a count of 60, the largest draw of 0.99999 gives 59.9994, cut to 59. The remainder keeps
  // the index in range even if rounding reached the count itself. The count must be above zero.
  int below(int count) { return static_cast<int>(unit() * static_cast<float>(count)) % count; }

 private:
  uint32_t state_;
};

// The land's colour is the only sign of the season or country. Blue must be above 0.8 here and
// below 0.5 in sandy(), so no level is both.
bool wintry(const EnvironmentLook& look) {
  return look.terrainColor.r > 0.8f && look.terrainColor.b > 0.8f;
}

bool sandy(const EnvironmentLook& look) {
  return look.terrainColor.r > 0.7f && look.terrainColor.b < 0.5f;
}

// This can hold together with sandy(): a colour of (0.75, 0.45, 0.3) passes both tests. Callers
// therefore ask sandy() first.
bool autumnal(const EnvironmentLook& look) {
  return look.terrainColor.r > 0.5f && look.terrainColor.g < 0.5f;
}

// ---------------------------------------------------------------- props

// The window's model for a prop in the level's country: broadleaves turn
// in autumn and give way to cacti in the desert, firs carry snow in winter.
std::string propModel(PropKind kind, const EnvironmentLook& look, int variant) {
  // Houses, towers, tents and flags carry the raw variant in their tag, as in "house:37". The
  // other kinds ignore it here.
  const std::string number = std::to_string(variant);
  switch (kind) {
    case PropKind::Tree:
      if (sandy(look)) return "tree:4";
      return std::string("tree:") + (autumnal(look) ? "2" : "0");
    case PropKind::Pine:
      return wintry(look) ? "pine:1" : "pine:0";
    case PropKind::Rock:
      return sandy(look) ? "rock:1" : "rock:0";
    case PropKind::House:
      return "house:" + number;
    case PropKind::Tower:
      return "tower:" + number;
    case PropKind::Tent:
      return "tent:" + number;
    case PropKind::Lamp:
      return "lamp";
    case PropKind::Flag:
      return "flag:" + number;
  }
  // Reached only by a kind outside the cases above, which then shows as a plain rock.
  return "rock:0";
}

void addProp(World& world, const PropData& prop, const EnvironmentLook& look, int variant) {
  GameObject& object = world.createObject("Prop");
  object.transform().setPosition(prop.position);
  object.transform().setRotation(headingRotation(prop.heading));
  object.transform().setLocalScale(glm::vec3(prop.size));
  // One in five broadleaves is a birch.
  const bool birch = prop.kind == PropKind::Tree && !sandy(look) && variant % 5 == 0;
  std::string model = propModel(prop.kind, look, variant);
  // Swaps the last character of the tag, so "tree:0" becomes "tree:1" and the autumn "tree:2"
  // becomes "tree:3". This relies on tree numbers having a single digit. Sandy levels are excluded
  // above, which keeps their "tree:4" as it is.
  if (birch) model.back() = autumnal(look) ? '3' : '1';
  object.setTag(std::string(kStillScenery) + ":" + model);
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
        // The braces fix the order of the draws, x before z, and likewise size before heading
        // below. Written as arguments of an ordinary function call, the order would be up to the
        // compiler and the same seed could give different levels.
        const glm::vec3 at{scatter.between(low.x, high.x), 0.0f, scatter.between(low.z, high.z)};
        // A rejected spot has already used up two draws, so moving the rails or changing a
        // clearance also changes the props placed after it.
        if (plan.distanceToRails(at) < clearance) continue;
        PropData prop{kind, at, scatter.between(smallest, largest), scatter.between(0.0f, 360.0f)};
        // The variant is drawn last, from 0 to 59. For trees, the multiples of five among these
        // become birches.
        addProp(build.world, prop, build.level.look, scatter.below(60));
        break;
      }
    }
  };
  // All four calls share the generator, so one more house moves the trees, pines and rocks that
  // follow. Houses go first and keep the widest distance.
  place(PropKind::House, wanted.houses, kHouseClearance, 0.9f, 1.4f);
  place(PropKind::Tree, wanted.trees, kTreeClearance, 0.8f, 1.5f);
  place(PropKind::Pine, wanted.pines, kTreeClearance, 0.9f, 1.8f);
  // Rocks may lie closer to the rails than trees: 0.6 of 9 m is 5.4 m.
  place(PropKind::Rock, wanted.rocks, kTreeClearance * 0.6f, 0.6f, 2.2f);
}

}  // namespace

// ---------------------------------------------------------------- shapes

ShapeRenderer& addShapeTo(GameObject& object, PrimitiveShape shape, const glm::vec3& offset,
                          const glm::vec3& size, const glm::vec3& colour) {
  // Each call adds another renderer, so one object can carry a whole building. The reference
  // returned lets the caller set more on the shape, such as the glow of a lamp.
  auto* look = object.addComponent<ShapeRenderer>();
  look->setShape(shape);
  look->offset = offset;
  look->size = size;
  look->color = colour;
  return *look;
}

void addEnvironment(LevelBuild& build) {
  const EnvironmentLook& look = build.level.look;
  GameObject& object = build.world.createObject("Environment");
  // What the land holds, for the window's ground.
  if (!build.level.landscape.empty()) object.setTag("Landscape:" + build.level.landscape);
  auto* environment = object.addComponent<Environment>();
  // The look is copied field by field, so a new field in EnvironmentLook needs its own line here
  // to reach the component.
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

namespace {

// A box of the station, its parts laid out across (x, towards `side`), up
// and along the platform.
void addBox(GameObject& object, const glm::vec3& at, const glm::vec3& size,
            const glm::vec3& colour) {
  addShapeTo(object, PrimitiveShape::Box, at, size, colour);
}

// Railings along the back of the platform: posts and two bars.
void addFence(GameObject& platform, float x, float top, float length) {
  // Counts the gaps, not the posts, and the loop includes both ends. A length of 38 m gives 15
  // gaps and 16 posts, about 2.53 m apart from -19 to 19. The minimum of 2 also keeps the division
  // below from having a zero divisor.
  const int posts = std::max(2, static_cast<int>(length / 2.5f));
  for (int i = 0; i <= posts; ++i) {
    const float z = -0.5f * length + length * static_cast<float>(i) / static_cast<float>(posts);
    // Offsets give the centre of a shape, so a post 1.1 m high is set 0.55 m above the platform to
    // stand on it.
    addShapeTo(platform, PrimitiveShape::Cylinder, {x, top + 0.55f, z}, {0.07f, 1.1f, 0.07f},
               kRailing);
  }
  addBox(platform, {x, top + 1.05f, 0.0f}, {0.06f, 0.06f, length}, kRailing);
  addBox(platform, {x, top + 0.6f, 0.0f}, {0.04f, 0.04f, length}, kRailing);
}

// The ticket booth beside the platform and its roped queue line.
void addBooth(GameObject& platform, float side, float along, int number) {
  // The booth's centre lies 3.6 m from the platform's. At 2.6 m wide it begins 2.3 m out, clear of
  // the platform's back at 1.5 m. Its heights count from the ground, not from the platform's top.
  const float x = side * 3.6f;
  // The number must not be negative, as the remainder would then be a negative index.
  addBox(platform, {x, 1.3f, along}, {2.6f, 2.6f, 2.6f}, kWalls[number % 5]);
  // The wall's face is 1.3 m from the booth's centre, so 1.31 sets the pane just proud of it, on
  // the side towards the platform.
  addBox(platform, {x - side * 1.31f, 1.6f, along}, {0.04f, 1.0f, 1.6f}, kGlass);
  addBox(platform, {x - side * 1.34f, 1.05f, along}, {0.14f, 0.08f, 1.8f}, kWood);
  addBox(platform, {x, 2.75f, along}, {3.2f, 0.3f, 3.2f}, kRoofs[number % 4]);
  addBox(platform, {x, 3.0f, along}, {2.2f, 0.25f, 2.2f}, kRoofs[number % 4] * 0.85f);
  addBox(platform, {x - side * 1.4f, 3.35f, along}, {0.1f, 0.6f, 2.4f}, kSignBoard);
  // The queue winds back and forth between posts before the booth.
  for (int lane = 0; lane < 3; ++lane) {
    // The lanes run at -1, 0 and +1 m from the booth's centre line.
    const float laneX = x + side * (lane - 1) * 1.0f;
    for (int post = 0; post < 3; ++post) {
      const float z = along + 2.4f + 1.4f * static_cast<float>(post);
      addShapeTo(platform, PrimitiveShape::Cylinder, {laneX, 0.5f, z}, {0.1f, 1.0f, 0.1f}, kPost);
    }
    // Posts stand 2.4, 3.8 and 5.2 m past the booth, so a rope 2.8 m long centred on 3.8 joins the
    // first to the last.
    addBox(platform, {laneX, 0.85f, along + 3.8f}, {0.05f, 0.05f, 2.8f},
           lane == 1 ? kPlatformEdge : kBuffer);
  }
}

// A bench facing the rails.
void addBench(GameObject& platform, float side, float top, float z) {
  addBox(platform, {side * 0.6f, top + 0.45f, z}, {0.5f, 0.08f, 1.8f}, kWood);
  // The backrest is further out along the side than the seat, which turns the bench towards the
  // rails.
  addBox(platform, {side * 0.85f, top + 0.75f, z}, {0.08f, 0.5f, 1.8f}, kWood);
  for (float end : {-0.8f, 0.8f}) {
    addBox(platform, {side * 0.7f, top + 0.22f, z + end}, {0.5f, 0.44f, 0.08f}, kPost);
  }
}

}  // namespace

// The platform along the station volume: paving with its yellow edge, a
// fence at the back, a roof on columns with name boards at both ends,
// benches, lamps, a ticket booth with its queue line, and the "stop1" sign
// the controller retires once the train has left.
void addStationLook(LevelBuild& build, const StationData& stop, int number) {
  World& world = build.world;
  // If the plan has no distance for the stop, its volume is taken to begin at the start of the
  // piece.
  const float from = build.plan.distanceOn(stop.piece, stop.distance).value_or(0.0f);
  const std::optional<TrackPose> middle = build.plan.poseAt(stop.piece, from + 0.5f * stop.length);
  // A stop on a piece the plan can't place gets no platform, and nothing has been created yet at
  // this point.
  if (!middle) return;
  const float side = static_cast<float>(stop.side);
  const float railHeight = middle->position.y;
  const float top = railHeight + 0.4f;
  // The platform reaches 4 m past the stop volume at each end: a 30 m volume gives 38 m.
  const float length = stop.length + 8.0f;
  const std::string name = "Station" + std::to_string(number);

  GameObject& platform = world.createObject(name);
  platform.setTag(kStillScenery);
  // The side must be 1 or -1, as it scales the distance as well as choosing the direction. With a
  // half width of 1.5 m, the platform's edge stays 1.7 m from the middle of the track.
  glm::vec3 centre = middle->position + middle->right * (side * 3.2f);
  // The object stands on the ground at height 0, so the parts below add the rail height through
  // `top`.
  centre.y = 0.0f;
  platform.transform().setPosition(centre);
  platform.transform().setRotation(headingRotation(headingOf(middle->forward)));
  // Concrete fills from the ground to 0.1 m below the top, and the paving fills the rest. With
  // rails at 1 m, the top is 1.4, the concrete ends at 1.3 and the paving covers 1.3 to 1.4.
  addBox(platform, {0.0f, 0.5f * top - 0.05f, 0.0f}, {3.0f, top - 0.1f, length}, kConcrete);
  addBox(platform, {0.0f, top - 0.05f, 0.0f}, {2.9f, 0.1f, length - 0.1f}, kPaving);
  addBox(platform, {-side * 1.3f, top + 0.01f, 0.0f}, {0.35f, 0.02f, length}, kPlatformEdge);
  addFence(platform, side * 1.42f, top, length);

  const int columns = std::max(2, static_cast<int>(length / 7.0f));
  for (int i = 0; i <= columns; ++i) {
    // Columns spread over 84% of the length and so stay under the roof, which covers 90%. For 38 m
    // there are 5 gaps and 6 columns, from about -16 to 16.
    const float z = -0.42f * length + 0.84f * length * static_cast<float>(i) / columns;
    addShapeTo(platform, PrimitiveShape::Cylinder, {side * 1.0f, top + 1.6f, z},
               {0.22f, 3.2f, 0.22f}, kPost);
  }
  // The roof is shifted towards the back but still reaches 1.9 m towards the rails, 0.4 m past the
  // platform's edge.
  addBox(platform, {side * 0.2f, top + 3.28f, 0.0f}, {4.2f, 0.14f, length * 0.9f}, kRoofUnder);
  addBox(platform, {side * 0.2f, top + 3.42f, 0.0f}, {4.4f, 0.16f, length * 0.92f}, kRoof);
  addBox(platform, {side * 0.55f, top + 3.62f, 0.0f}, {3.0f, 0.22f, length * 0.9f}, kRoof * 0.85f);
  addBox(platform, {-side * 1.9f, top + 3.22f, 0.0f}, {0.08f, 0.3f, length * 0.92f}, kRailing);
  for (float end : {-0.45f, 0.45f}) {
    addBox(platform, {0.0f, top + 2.75f, end * length}, {2.2f, 0.55f, 0.08f}, kSignBoard);
    // The white board is larger but thinner than the blue one, so it shows as a rim around it from
    // both faces. The stop sign below uses the same trick.
    addBox(platform, {0.0f, top + 2.75f, end * length}, {2.36f, 0.7f, 0.05f}, kRailing);
  }
  addBench(platform, side, top, -0.2f * length);
  addBench(platform, side, top, 0.05f * length);
  for (float z : {-0.3f * length, 0.3f * length}) {
    addShapeTo(platform, PrimitiveShape::Cylinder, {side * 1.25f, top + 1.3f, z},
               {0.1f, 2.6f, 0.1f}, kPost);
    ShapeRenderer& bulb = addShapeTo(platform, PrimitiveShape::Sphere,
                                     {side * 1.25f, top + 2.7f, z}, glm::vec3(0.35f), kLampLight);
    bulb.emission = 0.8f;
  }
  addBooth(platform, side, 0.2f * length, number);

  // The sign is an object of its own with its own tag, so it can go while the platform stays. As a
  // child it is placed in the platform's frame, near the rails and 1 m short of the forward end.
  GameObject& sign = world.createObject("StopSign" + std::to_string(number), &platform);
  sign.setTag(tags::kStationSign);
  sign.transform().setLocalPosition({-side * 0.9f, top, 0.5f * length - 1.0f});
  addShapeTo(sign, PrimitiveShape::Cylinder, {0.0f, 1.2f, 0.0f}, {0.12f, 2.4f, 0.12f}, kPost);
  addShapeTo(sign, PrimitiveShape::Box, {0.0f, 2.5f, 0.0f}, {1.2f, 0.6f, 0.08f}, kSignBoard);
  addShapeTo(sign, PrimitiveShape::Box, {0.0f, 2.5f, 0.0f}, {1.32f, 0.72f, 0.05f}, kRailing);
}

// A shed over the last stretch, on steel frames with a ridged roof, a
// walkway along it and a buffer stop where the rails end.
void addParkingLook(LevelBuild& build) {
  World& world = build.world;
  const ParkingData& park = build.level.parking;
  const float from = build.plan.distanceOn(park.piece, park.distance).value_or(0.0f);
  const std::optional<TrackPose> middle = build.plan.poseAt(park.piece, from + 0.5f * park.length);
  // A negative distance counts back from the end of the piece, so this is the pose just before the
  // rails stop.
  const std::optional<TrackPose> end = build.plan.poseAt(park.piece, -0.01f);
  // Both poses are checked before anything is created, so there is never a shed without its buffer
  // stop.
  if (!middle || !end) return;
  GameObject& shed = world.createObject("CarPark");
  shed.setTag(kStillScenery);
  glm::vec3 centre = middle->position;
  centre.y = 0.0f;
  shed.transform().setPosition(centre);
  shed.transform().setRotation(headingRotation(headingOf(middle->forward)));
  // Here `top` is the rail height itself, without the 0.4 m a station adds. The walkway adds it
  // separately.
  const float top = middle->position.y;
  const float length = park.length + 6.0f;
  const int frames = std::max(3, static_cast<int>(length / 6.0f));
  for (int i = 0; i <= frames; ++i) {
    // A 25 m volume gives a length of 31 m, so 5 gaps and 6 frames about 5.8 m apart.
    const float z = -0.47f * length + 0.94f * length * static_cast<float>(i) / frames;
    for (float x : {-2.8f, 2.8f}) {
      addBox(shed, {x, 0.5f * (top + 4.5f), z}, {0.3f, top + 4.5f, 0.3f}, kPost);
    }
    addBox(shed, {0.0f, top + 4.4f, z}, {5.9f, 0.25f, 0.25f}, kPost);
  }
  // Three slabs, each narrower and higher than the last, make the ridge.
  addBox(shed, {0.0f, top + 4.65f, 0.0f}, {6.6f, 0.2f, length + 0.6f}, kRoofs[1]);
  addBox(shed, {0.0f, top + 4.9f, 0.0f}, {3.6f, 0.3f, length + 0.6f}, kRoofs[1] * 0.85f);
  addBox(shed, {0.0f, top + 5.12f, 0.0f}, {1.2f, 0.2f, length + 0.6f}, kRoofs[1] * 0.75f);
  for (float x : {-3.3f, 3.3f}) {
    addBox(shed, {x, top + 4.5f, 0.0f}, {0.1f, 0.5f, length + 0.6f}, kPlatformEdge);
  }
  const float walkway = 3.5f * static_cast<float>(park.side);
  addBox(shed, {walkway, 0.5f * (top + 0.4f), 0.0f}, {2.6f, top + 0.4f, length}, kConcrete);
  addBox(shed, {walkway - 1.25f * static_cast<float>(park.side), top + 0.41f, 0.0f},
         {0.25f, 0.02f, length}, kPlatformEdge);
  addFence(shed, walkway + 1.22f * static_cast<float>(park.side), top + 0.4f, length);

  GameObject& buffer = world.createObject("BufferStop");
  buffer.setTag(kStillScenery);
  // The buffer keeps the height of the rails, unlike the shed, and stands 1 m beyond their end.
  buffer.transform().setPosition(end->position + end->forward * 1.0f);
  buffer.transform().setRotation(headingRotation(headingOf(end->forward)));
  for (int stripe = 0; stripe < 4; ++stripe) {
    // Four blocks 0.6 m wide, centred at -0.9, -0.3, 0.3 and 0.9, touch to form a beam 2.4 m wide
    // in red and white.
    addBox(buffer, {-0.9f + 0.6f * static_cast<float>(stripe), 0.75f, 0.0f}, {0.6f, 0.5f, 0.62f},
           stripe % 2 ? kRailing : kBuffer);
  }
  addBox(buffer, {0.0f, 0.25f, 0.1f}, {2.6f, 0.5f, 0.9f}, kPost);
  for (float x : {-0.7f, 0.7f}) {
    // Forward points away from the arriving train, so the negative z puts the pads on the side it
    // meets.
    addShapeTo(buffer, PrimitiveShape::Cylinder, {x, 0.7f, -0.45f}, {0.35f, 0.4f, 0.35f}, kPost);
  }
}

void addProps(LevelBuild& build) {
  int variant = 0;
  // The prop is taken by value, so the shift into the plan's coordinates leaves the level data
  // unchanged. Listed props aren't tested against the rails and stand where the data puts them.
  for (PropData prop : build.level.props) {
    prop.position += build.plan.shift();
    addProp(build.world, prop, build.level.look, variant++);
  }
  scatterProps(build);
}

// ---------------------------------------------------------------- other cars

// The other cart: the window's yellow works car, with a flashing light on
// its cab, easy to spot.
void addOtherCartLook(World& world, GameObject& cart) {
  // As a child of the cart, the model and its light move along with it.
  GameObject& model = world.createObject("AiCartModel", &cart);
  model.setTag("Model:workscar");
  ShapeRenderer& light = addShapeTo(model, PrimitiveShape::Sphere, {0.0f, 2.2f, -0.6f},
                                    glm::vec3(0.35f), {1.0f, 0.5f, 0.05f});
  light.emission = 1.0f;
}

void addWaitingCarLook(World& world, GameObject& car, int number) {
  // The number keeps the names of the cars' models apart.
  GameObject& model = world.createObject("ParkTrainModel" + std::to_string(number), &car);
  model.setTag("Model:parkcar");
}

}  // namespace cc
