/*
 * Implements the chained calls that fill a CourseData or LevelData, the formula for coupling
 * strength and the preset moods. The course calls append pieces or change the last one, and each
 * returns the object itself so that calls can be strung together; their order therefore matters.
 * Nothing here looks up a piece name or checks that the track fits together: names, gaps and joins
 * are only recorded for whoever reads the data later.
 */
#include "scenes/levels/LevelData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/track/TrainDynamics.h"
#include "state/SceneNames.h"

namespace cc {

// ---------------------------------------------------------------- courses

CourseData::CourseData(std::string piecePrefix, std::string firstPieceName)
    : prefix(std::move(piecePrefix)), firstName(std::move(firstPieceName)) {}

CourseData& CourseData::from(const glm::vec3& point, float headingDegrees) {
  start = point;
  heading = headingDegrees;
  return *this;
}

CourseData& CourseData::branchFrom(std::string piece) {
  branchOf = std::move(piece);
  return *this;
}

CourseData& CourseData::gap(float metres) {
  startGap = metres;
  return *this;
}

CourseData& CourseData::across(const CrossingData& where) {
  crossing = where;
  return *this;
}

// The number is the place in the chain, counting named pieces too: with the prefix "Track", the
// piece added after four others becomes "Track05". Names are not compared with each other, so one
// given by hand in this pattern should keep to its piece's own place.
std::string CourseData::nextName() const {
  if (pieces.empty() && !firstName.empty()) return firstName;
  char number[16];
  std::snprintf(number, sizeof number, "%02d", static_cast<int>(pieces.size()) + 1);
  return prefix + number;
}

// Both the first-name test and nextName() depend on the count of pieces before this one goes in.
// The current drive is copied into the piece, so a later drive() leaves it as it is.
CourseData& CourseData::add(const TrackShape& shape) {
  const bool first = pieces.empty() && !firstName.empty();
  pieces.push_back({nextName(), shape, drive_, first});
  return *this;
}

CourseData& CourseData::straight(float length) {
  return add(TrackShape::straight(length));
}

CourseData& CourseData::curve(float radius, float degrees) {
  return add(TrackShape::curve(radius, degrees));
}

CourseData& CourseData::climb(float length, float rise) {
  return add(TrackShape::climb(length, rise));
}

// Starts as a level curve and then gets its rise, so radius and degrees mean the same as in
// curve().
CourseData& CourseData::spiral(float radius, float degrees, float rise) {
  TrackShape shape = TrackShape::curve(radius, degrees);
  shape.rise = rise;
  return add(shape);
}

// Without a piece there is nothing to rename and the call does nothing. Called twice, the last
// name wins.
CourseData& CourseData::name(std::string pieceName) {
  if (pieces.empty()) return *this;
  pieces.back().name = std::move(pieceName);
  pieces.back().named = true;
  return *this;
}

// Sets both ends of one piece only. For a smooth roll the next piece has to start at the angle
// where this one ends, as with bank(0, 12) on a curve followed by bank(12, 0) on the straight.
CourseData& CourseData::bank(float startDegrees, float endDegrees) {
  if (!pieces.empty()) {
    pieces.back().shape.startBankDegrees = startDegrees;
    pieces.back().shape.endBankDegrees = endDegrees;
  }
  return *this;
}

CourseData& CourseData::drive(const PieceDrive& pieceDrive) {
  drive_ = pieceDrive;
  return *this;
}

// Only sets the flag: no piece is added, and the last piece has to be laid so that it really ends
// at the start of the first.
CourseData& CourseData::closeLoop() {
  loop = true;
  return *this;
}

CourseData& CourseData::joinInto(std::string piece) {
  joins = std::move(piece);
  return *this;
}

// ---------------------------------------------------------------- levels

LevelData& LevelData::trigger(std::string name, std::string piece, float distance) {
  // Length, width and height keep their defaults, and breakTorque stays 0 unless couplings() sets
  // it afterwards.
  TriggerData volume;
  volume.name = std::move(name);
  volume.piece = std::move(piece);
  volume.distance = distance;
  triggers.push_back(std::move(volume));
  return *this;
}

LevelData& LevelData::couplings(std::string piece, float distance, int breakTorque) {
  trigger(triggers::kCouplingChanger, std::move(piece), distance);
  // Reaches the volume just made, which works because trigger() appends it at the end of the list.
  triggers.back().breakTorque = breakTorque;
  return *this;
}

// Leaves holdUntilOtherCartAt at -1, so the note is no hold even when the speed is 0. Notes are
// not sorted, so they have to be added in ride order.
LevelData& LevelData::paceAt(std::string piece, float distance, float speed) {
  pace.push_back({std::move(piece), distance, speed});
  return *this;
}

LevelData& LevelData::holdAt(std::string piece, float distance, float otherCartAt,
                             float resumeSpeed) {
  // The 0 is the speed, which together with the other cart's distance makes the note a hold. For
  // example, holdAt("LegTwo", 20, 114.5, 70) stops 20 m into LegTwo until the cart is 114.5 m
  // along, then goes on at 70.
  pace.push_back({std::move(piece), distance, 0.0f, otherCartAt, resumeSpeed});
  return *this;
}

// Example: radius 14, 40 km/h and spacing 4 give v = 11.11 m/s, a cross load of about 4409 N, a
// lever of 2 m and a result of 8818. The speed counts squared, so half the safe speed gives a
// quarter of the strength. The radius has to be above zero, as it is the divisor.
int couplingStrengthFor(float radius, float safeSpeed, float spacing) {
  const float v = toMetresPerSecond(safeSpeed);
  const float crossLoad = kCarMass * v * v / radius;
  // Force and torque share one limit; the larger of the two loads decides.
  const float lever = std::max(0.5f * spacing, 1.0f);
  return static_cast<int>(std::lround(crossLoad * lever));
}

// ---------------------------------------------------------------- moods

namespace moods {

namespace {

// All six arguments have the same type, so the compiler won't notice two that are swapped. The
// moods pass a sun direction with a negative y, pointing down from the sun, and not scaled to unit
// length. Fog takes the horizon colour so that distant land fades into the sky without an edge;
// fog distances and ground light keep their defaults unless a mood sets them.
EnvironmentLook with(glm::vec3 sunDirection, glm::vec3 sunColor, glm::vec3 skyLight,
                     glm::vec3 skyTop, glm::vec3 skyHorizon, glm::vec3 terrain) {
  EnvironmentLook look;
  look.sunDirection = sunDirection;
  look.sunColor = sunColor;
  look.skyLight = skyLight;
  look.skyTopColor = skyTop;
  look.skyHorizonColor = skyHorizon;
  look.fogColor = skyHorizon;
  look.terrainColor = terrain;
  return look;
}

}  // namespace

EnvironmentLook sunnyMorning() {
  EnvironmentLook look = with({-0.6f, -0.45f, 0.5f}, {1.0f, 0.9f, 0.75f}, {0.42f, 0.5f, 0.62f},
                              {0.3f, 0.55f, 0.9f}, {0.85f, 0.9f, 0.95f}, {0.32f, 0.53f, 0.24f});
  look.trees = 60;
  look.scenerySeed = 11;
  return look;
}

EnvironmentLook brightNoon() {
  EnvironmentLook look = with({-0.2f, -0.95f, 0.2f}, {1.0f, 0.97f, 0.9f}, {0.45f, 0.52f, 0.62f},
                              {0.18f, 0.42f, 0.85f}, {0.75f, 0.86f, 0.97f}, {0.3f, 0.5f, 0.23f});
  look.trees = 80;
  look.scenerySeed = 23;
  return look;
}

EnvironmentLook goldenAfternoon() {
  EnvironmentLook look = with({0.55f, -0.5f, -0.4f}, {1.0f, 0.82f, 0.55f}, {0.42f, 0.44f, 0.5f},
                              {0.26f, 0.45f, 0.78f}, {0.95f, 0.85f, 0.7f}, {0.36f, 0.51f, 0.22f});
  look.trees = 70;
  look.scenerySeed = 31;
  return look;
}

EnvironmentLook sunset() {
  EnvironmentLook look = with({0.8f, -0.25f, -0.3f}, {1.0f, 0.55f, 0.3f}, {0.38f, 0.33f, 0.42f},
                              {0.2f, 0.22f, 0.5f}, {0.98f, 0.58f, 0.35f}, {0.28f, 0.45f, 0.25f});
  look.fogEnd = 420.0f;
  look.trees = 60;
  look.scenerySeed = 43;
  return look;
}

EnvironmentLook dusk() {
  EnvironmentLook look = with({0.7f, -0.2f, 0.5f}, {0.75f, 0.5f, 0.6f}, {0.28f, 0.27f, 0.4f},
                              {0.1f, 0.1f, 0.3f}, {0.55f, 0.4f, 0.55f}, {0.25f, 0.32f, 0.2f});
  look.fogEnd = 360.0f;
  look.trees = 55;
  look.scenerySeed = 47;
  return look;
}

EnvironmentLook night() {
  EnvironmentLook look = with({0.3f, -0.8f, 0.4f}, {0.45f, 0.5f, 0.7f}, {0.14f, 0.16f, 0.26f},
                              {0.02f, 0.03f, 0.1f}, {0.12f, 0.14f, 0.26f}, {0.14f, 0.2f, 0.14f});
  look.groundLight = {0.1f, 0.1f, 0.12f};
  // Start and end are set as a pair here, and the start has to stay below the end. This is the
  // nearest fog end among the moods that set one.
  look.fogStart = 60.0f;
  look.fogEnd = 300.0f;
  look.trees = 50;
  look.scenerySeed = 53;
  return look;
}

EnvironmentLook overcast() {
  EnvironmentLook look = with({-0.3f, -0.9f, 0.3f}, {0.7f, 0.72f, 0.75f}, {0.5f, 0.52f, 0.56f},
                              {0.5f, 0.55f, 0.6f}, {0.75f, 0.77f, 0.8f}, {0.33f, 0.5f, 0.28f});
  look.fogStart = 50.0f;
  look.fogEnd = 380.0f;
  look.trees = 75;
  look.scenerySeed = 61;
  return look;
}

EnvironmentLook desert() {
  EnvironmentLook look = with({-0.3f, -0.85f, 0.4f}, {1.0f, 0.93f, 0.78f}, {0.5f, 0.48f, 0.45f},
                              {0.25f, 0.5f, 0.85f}, {0.95f, 0.88f, 0.75f}, {0.8f, 0.66f, 0.42f});
  look.groundLight = {0.45f, 0.36f, 0.24f};
  look.trees = 8;
  look.scenerySeed = 67;
  return look;
}

EnvironmentLook snow() {
  EnvironmentLook look = with({-0.4f, -0.6f, 0.5f}, {0.95f, 0.95f, 1.0f}, {0.55f, 0.6f, 0.7f},
                              {0.35f, 0.5f, 0.78f}, {0.88f, 0.92f, 0.98f}, {0.9f, 0.92f, 0.95f});
  // The brightest ground light among the moods that set one, in keeping with the nearly white
  // terrain.
  look.groundLight = {0.6f, 0.62f, 0.66f};
  look.trees = 90;
  look.scenerySeed = 71;
  return look;
}

EnvironmentLook autumn() {
  EnvironmentLook look = with({0.5f, -0.6f, 0.4f}, {1.0f, 0.85f, 0.65f}, {0.44f, 0.42f, 0.44f},
                              {0.3f, 0.48f, 0.75f}, {0.9f, 0.82f, 0.7f}, {0.55f, 0.45f, 0.22f});
  look.trees = 85;
  look.scenerySeed = 79;
  return look;
}

}  // namespace moods

}  // namespace cc
