#include <cmath>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "app/window/render/ModelKit.h"
#include "app/window/render/Models.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/menus/MenuScenes.h"

namespace cc {

namespace {

// A car in its own frame: the rail tops at y 0, the rails 0.95 m either side,
// the nose towards +z. Riders sit with their hips at 1.45 m, 0.35 m either
// side of the middle, in rows at z 0.6 and -0.7; their feet rest on the floor.
constexpr float kRailX = 0.95f;
constexpr float kFloorY = 0.93f;
constexpr float kRimY = 1.58f;
constexpr float kTubHalfWidth = 0.82f;
constexpr float kTubBack = -1.72f;
constexpr float kDashZ = 1.36f;
constexpr float kRows[] = {0.6f, -0.7f};
constexpr float kRiderX[] = {-0.35f, 0.35f};

const glm::vec3 kSteel{0.26f, 0.27f, 0.3f};
const glm::vec3 kDark{0.1f, 0.1f, 0.12f};
const glm::vec3 kChrome{0.8f, 0.82f, 0.86f};
const glm::vec3 kTyre{0.08f, 0.08f, 0.09f};
const glm::vec3 kBarYellow{1.0f, 0.82f, 0.1f};

struct Livery {
  glm::vec3 body;
  glm::vec3 trim;
  glm::vec3 seat;
  glm::vec3 bars = kBarYellow;
};

glm::vec3 hex(std::string_view text) {
  return parseHexColor(text).value_or(glm::vec3(0.8f));
}

// Two bogies of four wheels running on the rail tops, their frames and the
// spine that carries the tub.
void addRunningGear(ModelKit& kit) {
  for (float bogie : {1.15f, -1.15f}) {
    kit.box({0.0f, 0.42f, bogie}, {2.0f, 0.14f, 0.26f}, kSteel);
    // From afar (and for the sun) a bogie is its beam.
    if (kit.coarse()) continue;
    for (float side : {-1.0f, 1.0f}) {
      kit.box({side * kRailX, 0.4f, bogie}, {0.14f, 0.16f, 0.95f}, kSteel);
      for (float along : {-0.3f, 0.3f}) {
        kit.wheel({side * (kRailX + 0.02f), 0.19f, bogie + along}, 0.38f, 0.13f, kTyre);
      }
    }
  }
  kit.box({0.0f, 0.56f, 0.0f}, {0.46f, 0.18f, 3.0f}, kSteel);
  if (!kit.coarse()) kit.box({0.0f, 0.56f, -1.8f}, {0.14f, 0.14f, 0.5f}, kDark);
}
// The open tub: the pan under it, the sides and the back, a rim round the
// top and the stripe of the livery along both flanks.
void addTub(ModelKit& kit, const Livery& look, float frontZ) {
  const float length = frontZ - kTubBack;
  const float middle = (frontZ + kTubBack) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    kit.box({side * kTubHalfWidth, 1.2f, middle}, {0.14f, 0.76f, length}, look.body);
    if (kit.coarse()) continue;
    kit.box({side * kTubHalfWidth, kRimY, middle}, {0.2f, 0.12f, length}, look.trim);
    kit.box({side * (kTubHalfWidth + 0.075f), 1.12f, middle}, {0.02f, 0.12f, length - 0.3f},
            look.trim);
  }
  kit.box({0.0f, 1.22f, kTubBack}, {1.78f, 0.8f, 0.14f}, look.body);
  if (!kit.coarse()) kit.box({0.0f, kRimY, kTubBack + 0.02f}, {1.84f, 0.12f, 0.16f}, look.trim);
}

// The floor and the pan under the tub: drawn after what hides most of them,
// so that little of them is shaded only to be covered.
void addTubFloor(ModelKit& kit, const Livery& look, float frontZ) {
  const float length = frontZ - kTubBack;
  const float middle = (frontZ + kTubBack) * 0.5f;
  if (!kit.coarse()) kit.box({0.0f, kFloorY, middle}, {1.5f, 0.05f, length - 0.1f}, kDark);
  kit.box({0.0f, 0.78f, middle}, {1.6f, 0.26f, length}, look.body * 0.55f);
}

// Two rows of two bucket seats on a base: back, its padded top and a lap bar
// each, low enough to see over from the seat behind.
void addSeats(ModelKit& kit, const Livery& look) {
  for (float row : kRows) {
    if (!kit.coarse()) kit.box({0.0f, 1.12f, row - 0.02f}, {1.46f, 0.34f, 0.56f}, kDark);
    for (float x : kRiderX) {
      kit.box({x, 1.54f, row - 0.34f}, {0.62f, 0.4f, 0.12f}, look.seat, {-8.0f, 0.0f, 0.0f});
      if (kit.coarse()) continue;

      // A padded roll along the top of the seat back.
      kit.box({x, 1.77f, row - 0.37f}, {0.5f, 0.1f, 0.16f}, look.seat * 1.25f, {-8.0f, 0.0f, 0.0f});
      // The lap bar comes down over the rider's lap from the seat's sides.
      kit.box({x, 1.7f, row + 0.3f}, {0.56f, 0.07f, 0.07f}, look.bars);
      for (float end : {-0.27f, 0.27f}) {
        kit.box({x + end, 1.53f, row + 0.18f}, {0.06f, 0.4f, 0.06f}, look.bars,
                {35.0f, 0.0f, 0.0f});
      }
    }
  }
}

// The panel in front of the first row that the nose is built onto.
void addDash(ModelKit& kit, const Livery& look) {
  kit.box({0.0f, 1.18f, kDashZ}, {1.78f, 0.72f, 0.14f}, look.body);
  if (!kit.coarse()) kit.box({0.0f, kRimY - 0.04f, kDashZ}, {1.84f, 0.12f, 0.2f}, look.trim);
}

void addHeadlights(ModelKit& glow, const glm::vec3& at, float spread, float size) {
  for (float side : {-1.0f, 1.0f}) {
    glow.ball(at + glm::vec3(side * spread, 0.0f, 0.0f), glm::vec3(size), {1.0f, 0.95f, 0.75f});
  }
}

// ---------------------------------------------------------------- the six

// A rounded bullet nose with a chrome ring, headlights and a tail fin.
void addComet(ModelKit& kit, ModelKit& glow, const Livery& look) {
  kit.ball({0.0f, 1.05f, 1.56f}, {1.7f, 0.95f, 1.0f}, look.body);
  if (kit.coarse()) return;
  kit.cylinder({0.0f, 1.05f, 1.46f}, {1.74f, 0.08f, 0.98f}, kChrome, {90.0f, 0.0f, 0.0f});
  kit.box({0.0f, 1.5f, 1.56f}, {0.3f, 0.04f, 0.6f}, look.trim, {-12.0f, 0.0f, 0.0f});
  addHeadlights(glow, {0.0f, 1.02f, 1.98f}, 0.42f, 0.2f);
  // Twin tail fins on the back corners, clear of the view over the train.
  for (float side : {-1.0f, 1.0f}) {
    kit.box({side * kTubHalfWidth, 1.9f, -1.5f}, {0.07f, 0.5f, 0.45f}, look.body,
            {-30.0f, 0.0f, 0.0f});
    kit.box({side * kTubHalfWidth, 1.95f, -1.53f}, {0.08f, 0.12f, 0.4f}, look.trim,
            {-30.0f, 0.0f, 0.0f});
  }
}

// A low racing wedge with twin stripes, a bumper and a rear spoiler.
void addStreak(ModelKit& kit, ModelKit& glow, const Livery& look) {
  kit.box({0.0f, 1.04f, 1.66f}, {1.74f, 0.5f, 0.8f}, look.body, {16.0f, 0.0f, 0.0f});
  if (kit.coarse()) return;
  kit.box({0.0f, 0.74f, 1.74f}, {1.78f, 0.3f, 0.7f}, look.body * 0.8f);
  for (float x : {-0.32f, 0.32f}) {
    kit.box({x, 1.3f, 1.62f}, {0.22f, 0.03f, 0.84f}, look.trim, {16.0f, 0.0f, 0.0f});
  }
  kit.bar({-0.9f, 0.72f, 2.08f}, {0.9f, 0.72f, 2.08f}, 0.07f, look.trim);
  addHeadlights(glow, {0.0f, 0.92f, 2.04f}, 0.6f, 0.16f);
  for (float x : {-0.7f, 0.7f}) {
    kit.box({x, 1.82f, -1.62f}, {0.08f, 0.5f, 0.12f}, kDark);
  }
  kit.box({0.0f, 2.08f, -1.66f}, {1.8f, 0.07f, 0.42f}, look.trim, {-6.0f, 0.0f, 0.0f});
}

// A snake's head: yellow eyes, fangs and a forked tongue; scales on the
// flanks.
void addViper(ModelKit& kit, ModelKit& glow, const Livery& look) {
  kit.ball({0.0f, 1.02f, 1.6f}, {1.56f, 0.74f, 1.0f}, look.body);
  if (kit.coarse()) return;
  kit.ball({0.0f, 1.28f, 1.56f}, {1.2f, 0.42f, 0.8f}, look.body * 1.08f);
  for (float side : {-1.0f, 1.0f}) {
    glow.ball({side * 0.42f, 1.36f, 1.86f}, {0.26f, 0.2f, 0.22f}, {1.0f, 0.88f, 0.1f});
    kit.box({side * 0.42f, 1.36f, 1.96f}, {0.05f, 0.16f, 0.05f}, kDark);
    kit.cone({side * 0.22f, 0.7f, 1.98f}, {0.1f, 0.26f, 0.1f}, {0.97f, 0.97f, 0.95f},
             {180.0f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i) {
      const float z = 0.9f - 0.75f * static_cast<float>(i);
      kit.box({side * (kTubHalfWidth + 0.08f), 1.32f, z}, {0.03f, 0.2f, 0.2f}, look.trim,
              {45.0f, 0.0f, 0.0f});
    }
  }
  kit.box({0.0f, 0.86f, 2.06f}, {0.07f, 0.03f, 0.14f}, {0.85f, 0.1f, 0.15f});
  kit.box({-0.04f, 0.86f, 2.13f}, {0.03f, 0.03f, 0.08f}, {0.85f, 0.1f, 0.15f},
          {0.0f, -30.0f, 0.0f});
  kit.box({0.04f, 0.86f, 2.13f}, {0.03f, 0.03f, 0.08f}, {0.85f, 0.1f, 0.15f}, {0.0f, 30.0f, 0.0f});
}

// An eagle: a white head with a hooked yellow beak, brown wings swept along
// the flanks and a fan of tail feathers.
void addEagle(ModelKit& kit, ModelKit& glow, const Livery& look) {
  kit.ball({0.0f, 1.2f, 1.56f}, {1.3f, 1.0f, 0.85f}, {0.96f, 0.95f, 0.92f});
  if (kit.coarse()) return;
  kit.cone({0.0f, 1.12f, 1.96f}, {0.5f, 0.42f, 0.42f}, {0.98f, 0.72f, 0.12f}, {90.0f, 0.0f, 0.0f});
  kit.ball({0.0f, 1.0f, 2.08f}, {0.16f, 0.2f, 0.16f}, {0.98f, 0.72f, 0.12f});
  for (float side : {-1.0f, 1.0f}) {
    kit.ball({side * 0.38f, 1.42f, 1.84f}, glm::vec3(0.14f), kDark);
    for (int feather = 0; feather < 3; ++feather) {
      const float f = static_cast<float>(feather);
      kit.box({side * (1.0f + 0.1f * f), 1.38f - 0.08f * f, 0.1f - 0.45f * f},
              {0.55f, 0.06f, 1.9f - 0.4f * f}, look.trim * (1.0f + 0.12f * f),
              {0.0f, side * 8.0f, side * 18.0f});
    }
  }
  for (int feather = -2; feather <= 2; ++feather) {
    kit.box({0.18f * static_cast<float>(feather), 1.9f, -1.72f}, {0.18f, 0.05f, 0.45f}, look.trim,
            {-25.0f, 12.0f * static_cast<float>(feather), 0.0f});
  }
  (void)glow;
}

// A ghost's round face low on the nose, clear of the riders' knees, and
// silver hoops over the seat backs instead of a canopy. The face is flat
// enough to start at the dash's front, so none of it shows inside the tub in
// front of the first row.
void addPhantom(ModelKit& kit, ModelKit& glow, const Livery& look) {
  constexpr float kFaceDepth = 0.7f;
  const float faceZ = kDashZ + 0.07f + kFaceDepth * 0.5f;
  kit.ball({0.0f, 0.98f, faceZ}, {1.64f, 0.7f, kFaceDepth}, look.body);
  if (kit.coarse()) return;
  // Eyes and mouth just proud of the face's curve.
  for (float side : {-1.0f, 1.0f}) {
    kit.ball({side * 0.34f, 1.06f, faceZ + 0.31f}, {0.26f, 0.3f, 0.1f}, kDark);
  }
  kit.ball({0.0f, 0.84f, faceZ + 0.32f}, {0.3f, 0.16f, 0.08f}, kDark);
  glow.ball({0.0f, 1.24f, faceZ + 0.22f}, glm::vec3(0.16f), {0.85f, 0.75f, 1.0f});
  for (float row : kRows) {
    const float z = row - 0.55f;
    kit.tube({{-kTubHalfWidth, kRimY, z},
              {-0.7f, 2.2f, z},
              {-0.3f, 2.55f, z},
              {0.3f, 2.55f, z},
              {0.7f, 2.2f, z},
              {kTubHalfWidth, kRimY, z}},
             0.05f, look.trim);
  }
}

// A dragon: horned head with glowing eyes, spikes down the back and a tail
// of flame; the glowing stripe keeps the dark body clear of dark walls.
void addDragon(ModelKit& kit, ModelKit& glow, const Livery& look) {
  kit.ball({0.0f, 1.12f, 1.56f}, {1.5f, 0.9f, 0.95f}, look.body);
  if (kit.coarse()) return;
  kit.box({0.0f, 0.98f, 1.9f}, {0.8f, 0.42f, 0.5f}, look.body * 1.3f);
  for (float side : {-1.0f, 1.0f}) {
    kit.cone({side * 0.42f, 1.72f, 1.42f}, {0.16f, 0.6f, 0.16f}, look.trim * 0.8f,
             {-35.0f, 0.0f, side * -20.0f});
    glow.ball({side * 0.36f, 1.38f, 1.86f}, {0.2f, 0.12f, 0.14f}, {1.0f, 0.55f, 0.05f});
    glow.box({side * (kTubHalfWidth + 0.085f), 1.12f, -0.2f}, {0.02f, 0.1f, 3.0f},
             {1.0f, 0.5f, 0.05f});
  }
  for (int spike = 0; spike < 4; ++spike) {
    kit.cone({0.0f, 1.82f, -1.72f + 0.2f * static_cast<float>(spike % 2)}, {0.12f, 0.4f, 0.22f},
             look.trim, {-20.0f, 0.0f, 0.0f});
  }
  for (float side : {-1.0f, 1.0f}) {
    for (int spike = 0; spike < 3; ++spike) {
      kit.cone({side * kTubHalfWidth, kRimY + 0.18f, 0.9f - 1.0f * static_cast<float>(spike)},
               {0.1f, 0.32f, 0.18f}, look.trim, {-15.0f, 0.0f, 0.0f});
    }
  }
  // A short tail low at the back, burning at its tip under the next nose.
  kit.cone({0.0f, 0.5f, -1.95f}, {0.3f, 0.5f, 0.24f}, look.body, {-90.0f, 0.0f, 0.0f});
  glow.cone({0.0f, 0.5f, -2.28f}, {0.26f, 0.3f, 0.2f}, {1.0f, 0.62f, 0.1f}, {-90.0f, 0.0f, 0.0f});
}

void addDriverCowl(ModelKit& kit, const Livery& look);

void addCoaster(int number, ModelKit& kit, ModelKit& glow) {
  const CoasterCar& car = kCoasterCars[static_cast<size_t>(number - 1)];
  Livery look{hex(car.bodyColour), hex(car.trimColour), {0.16f, 0.16f, 0.2f}};
  // Seats in a colour of their own, never so dark that they read as holes.
  switch (number) {
    case 1:
      look.seat = {0.3f, 0.31f, 0.36f};
      break;
    case 2:
      look.seat = {0.86f, 0.86f, 0.9f};
      look.bars = {0.85f, 0.87f, 0.9f};
      break;
    case 3:
      look.seat = {0.86f, 0.82f, 0.3f};
      break;
    case 4:
      look.seat = {0.5f, 0.3f, 0.16f};
      break;
    case 5:
      look.seat = {0.78f, 0.78f, 0.84f};
      look.bars = {0.85f, 0.87f, 0.9f};
      break;
    default:
      look.seat = {0.62f, 0.14f, 0.1f};
      look.bars = {1.0f, 0.5f, 0.05f};
      break;
  }
  // Outside in and top down: what is drawn first hides what follows.
  switch (number) {
    case 1:
      addComet(kit, glow, look);
      break;
    case 2:
      addStreak(kit, glow, look);
      break;
    case 3:
      addViper(kit, glow, look);
      break;
    case 4:
      addEagle(kit, glow, look);
      break;
    case 5:
      addPhantom(kit, glow, look);
      break;
    default:
      addDragon(kit, glow, look);
      break;
  }
  addTub(kit, look, kDashZ);
  addDash(kit, look);
  addDriverCowl(kit, look);
  addSeats(kit, look);
  addTubFloor(kit, look, kDashZ);
  addRunningGear(kit);
}

// The cowl over the dash, what the driver sees of the car's front: a hump
// in the car's own colour that rises to a ridge down the middle, edged towards
// the riders by a lip in the trim colour, so the bottom of the driver's view
// reads as the nose of the car rather than a flat panel.
void addDriverCowl(ModelKit& kit, const Livery& look) {
  constexpr float kCowlFront = kDashZ + 0.08f;
  constexpr float kCowlBack = kDashZ - 0.42f;
  constexpr float kCowlLength = kCowlFront - kCowlBack;
  constexpr float kCowlMiddle = 0.5f * (kCowlFront + kCowlBack);
  constexpr float kCowlWidth = 1.62f;
  constexpr float kCowlHeight = 0.14f;
  kit.wedge({0.0f, kRimY + kCowlHeight * 0.5f, kCowlMiddle}, {kCowlWidth, kCowlHeight, kCowlLength},
            look.body);
  // The lip follows the cowl's back edge down from the ridge on either side,
  // standing a little proud of it so that the hump does not swallow it.
  const float halfWidth = kCowlWidth * 0.5f;
  const float slopeDegrees = glm::degrees(std::atan2(kCowlHeight, halfWidth));
  const float edgeLength = std::hypot(kCowlHeight, halfWidth) + 0.06f;
  for (float side : {-1.0f, 1.0f}) {
    kit.box({side * halfWidth * 0.5f, kRimY + kCowlHeight * 0.5f + 0.01f, kCowlBack + 0.01f},
            {edgeLength, 0.035f, 0.05f}, look.trim, {0.0f, 0.0f, -side * slopeDegrees});
  }
}

// The works car: a yellow flatbed with a cab and warning chevrons (its
// flashing lamp is the scene's own).
void addWorksCar(ModelKit& kit) {
  const glm::vec3 yellow{0.95f, 0.75f, 0.1f};
  addRunningGear(kit);
  kit.box({0.0f, 0.8f, 0.0f}, {1.8f, 0.34f, 3.5f}, yellow);
  kit.box({0.0f, 1.45f, -0.6f}, {1.6f, 1.0f, 1.5f}, yellow * 0.9f);
  kit.box({0.0f, 1.62f, 0.16f}, {1.4f, 0.5f, 0.04f}, {0.25f, 0.35f, 0.45f});
  kit.box({0.0f, 2.0f, -0.6f}, {1.7f, 0.1f, 1.6f}, kDark);
  for (int stripe = 0; stripe < 4; ++stripe) {
    kit.box({-0.6f + 0.4f * static_cast<float>(stripe), 0.8f, 1.76f}, {0.16f, 0.3f, 0.02f}, kDark,
            {0.0f, 0.0f, 35.0f});
  }
  for (float side : {-1.0f, 1.0f}) {
    kit.bar({side * 0.85f, 0.98f, 0.2f}, {side * 0.85f, 1.4f, 0.2f}, 0.03f, kDark);
    kit.bar({side * 0.85f, 1.4f, 0.2f}, {side * 0.85f, 1.4f, 1.6f}, 0.03f, kDark);
  }
}

// The waiting train's plain cars: the park's blue with white seats.
void addParkCar(ModelKit& kit) {
  const Livery look{{0.2f, 0.45f, 0.9f}, {0.95f, 0.95f, 0.95f}, {0.92f, 0.92f, 0.94f}};
  addTub(kit, look, kDashZ + 0.4f);
  kit.box({0.0f, 1.18f, kDashZ + 0.4f}, {1.78f, 0.72f, 0.14f}, look.body);
  addSeats(kit, look);
  addTubFloor(kit, look, kDashZ + 0.4f);
  addRunningGear(kit);
}

}  // namespace

bool buildCarModel(std::string_view name, int variant, ModelKit& kit, ModelKit& glow) {
  if (name == "coaster") {
    addCoaster(variant >= 1 && variant <= static_cast<int>(kCoasterCars.size()) ? variant : 1, kit,
               glow);
    return true;
  }
  if (name == "workscar") {
    addWorksCar(kit);
    return true;
  }
  if (name == "parkcar") {
    addParkCar(kit);
    return true;
  }
  return false;
}

}  // namespace cc
