/*
 * Builds a jointed passenger out of capsules, spheres and boxes. poseFigure gets joint angles for
 * the state and clock from jointsFor, then chains matrices outwards from the feet: body and
 * pelvis, then hips and knees for the legs, and chest, neck and shoulders for the rest. A part's
 * own size is scaled in last and is not handed down the chain. Nothing is stored between calls, so
 * the same pose gives the same parts.
 */
#include "app/window/render/Figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace cc {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Standing hips are at thigh plus shin (0.45 + 0.45 = 0.9) and seated ones at the shin alone.
// Change a leg length without these and the feet leave the ground.
constexpr float kHipHeight = 0.9f;
constexpr float kSeatedHipHeight = 0.45f;
constexpr float kThigh = 0.45f;
constexpr float kShin = 0.45f;
constexpr float kTorso = 0.62f;
constexpr float kArm = 0.62f;
constexpr float kHipWidth = 0.1f;
constexpr float kShoulderWidth = 0.25f;

// Angles of the joints in degrees. Legs and arms swing forward for positive
// `swing` and out to the side for positive `spread`; knees bend backwards.
struct Joints {
  float bob = 0.0f;  // metres up
  float lean = 0.0f;
  float turn = 0.0f;  // of the head
  float fall = 0.0f;  // backwards, about the feet
  float breathe = 1.0f;
  std::array<float, 2> legSwing{0.0f, 0.0f};
  std::array<float, 2> knee{0.0f, 0.0f};
  std::array<float, 2> armSwing{0.0f, 0.0f};
  std::array<float, 2> armSpread{8.0f, 8.0f};
};

// The phase counts whole cycles, not radians: 0.25 runs a quarter cycle ahead and 0.5 is the exact
// opposite.
float wave(float clock, float hertz, float phase = 0.0f) {
  return std::sin(2.0f * std::numbers::pi_v<float> * (hertz * clock + phase));
}

Joints jointsFor(const FigurePose& pose) {
  Joints j;
  const float t = pose.clock;
  const std::string_view s = pose.state;
  // One breath takes 2.5 seconds and stretches the chest by at most 1.2 percent either way.
  j.breathe = 1.0f + 0.012f * wave(t, 0.4f);
  if (s == "walking") {
    const float step = wave(t, 1.6f);
    j.legSwing = {28.0f * step, -28.0f * step};
    // Only the leg that is behind bends. At step = 1 the swings are 28 and -28 degrees and the
    // knees 0 and 45; the arms swing against the legs.
    j.knee = {std::max(0.0f, -step) * 45.0f, std::max(0.0f, step) * 45.0f};
    j.armSwing = {-22.0f * step, 22.0f * step};
    // A quarter cycle ahead of the stride, so the body is highest as the legs pass each other and
    // lowest at full stride, twice a cycle.
    j.bob = 0.03f * std::abs(wave(t, 1.6f, 0.25f));
    j.lean = 4.0f;
  } else if (s == "enter") {
    // Climbing aboard: a high step and hands reaching for the car.
    const float step = wave(t, 0.9f);
    j.legSwing = {45.0f + 25.0f * step, 10.0f - 10.0f * step};
    j.knee = {70.0f, 20.0f};
    j.armSwing = {55.0f, 55.0f};
    j.lean = 14.0f;
    // Maps the wave's -1..1 to 0..0.08, so the body rises but never sinks below its normal height.
    j.bob = 0.08f * (step * 0.5f + 0.5f);
  } else if (s == "idle2") {
    // Looking round, hands on the hips.
    j.turn = 40.0f * wave(t, 0.18f);
    j.armSpread = {38.0f, 38.0f};
    j.armSwing = {-18.0f, -18.0f};
  } else if (s == "idle3") {
    // Shifting weight and waving to someone on the platform.
    j.lean = 2.0f * wave(t, 0.3f);
    j.armSpread = {8.0f, 150.0f + 18.0f * wave(t, 1.8f)};
  } else if (s == "excited1") {
    j.armSpread = {150.0f + 20.0f * wave(t, 2.5f), 150.0f + 20.0f * wave(t, 2.5f, 0.5f)};
    j.bob = 0.04f * std::abs(wave(t, 2.5f));
  } else if (s == "excited2") {
    const float hop = std::abs(wave(t, 1.4f));
    j.bob = (pose.seated ? 0.06f : 0.28f) * hop;
    j.armSpread = {135.0f, 135.0f};
    j.armSwing = {20.0f, 20.0f};
    // Knees are bent 30 degrees at the bottom of the hop and straight at its top.
    j.knee = {30.0f * (1.0f - hop), 30.0f * (1.0f - hop)};
  } else if (s == "die") {
    // Falling over backwards like a plank, arms flung out, then lying still.
    const float fallen = std::clamp(pose.stateSeconds / 0.7f, 0.0f, 1.0f);
    // Squaring makes the fall speed up: after 0.35 seconds fallen is 0.5 and the angle 22.5
    // degrees. From 0.7 seconds on, the clamp holds it at 90.
    j.fall = 90.0f * fallen * fallen;
    j.armSpread = {70.0f * fallen, 70.0f * fallen};
    j.breathe = 1.0f;
  } else {
    j.armSpread = {8.0f + 2.0f * wave(t, 0.4f), 8.0f + 2.0f * wave(t, 0.4f, 0.5f)};
  }
  // Has to come after the states, since it overwrites their legs and caps their lean: "enter" goes
  // from 14 degrees to 5. Waving and excited figures keep their arms; a dying one keeps its whole
  // pose.
  if (pose.seated && s != "die") {
    // Thighs forward on the seat, shins down.
    j.legSwing = {90.0f, 90.0f};
    j.knee = {90.0f, 90.0f};
    j.lean = std::min(j.lean, 5.0f);
    if (s != "excited1" && s != "excited2" && s != "idle3") {
      j.armSwing = {45.0f, 45.0f};
      j.armSpread = {10.0f, 10.0f};
    }
  }
  return j;
}

glm::mat4 limb(const glm::mat4& joint, float length, float width) {
  // The joint is at the limb's top end and the limb hangs down its -y axis. Half a width of extra
  // length lets neighbours overlap at the joint: a thigh of 0.45 by 0.17 becomes 0.535 long,
  // 0.0425 past each end.
  return glm::scale(glm::translate(joint, {0.0f, -length * 0.5f, 0.0f}),
                    {width, length + width * 0.5f, width});
}

void addLimb(std::vector<FigurePart>& parts, const glm::mat4& joint, float length, float width,
             const glm::vec3& color) {
  parts.push_back({PrimitiveShape::Capsule, limb(joint, length, width), color,
                   (length + width * 0.5f) / width});
}

}  // namespace

FigureLook figureLookFor(uint64_t seed) {
  static constexpr std::array<glm::vec3, 5> kSkins{{{0.96f, 0.80f, 0.66f},
                                                    {0.89f, 0.68f, 0.52f},
                                                    {0.76f, 0.55f, 0.38f},
                                                    {0.55f, 0.38f, 0.26f},
                                                    {0.40f, 0.27f, 0.18f}}};
  static constexpr std::array<glm::vec3, 8> kShirts{{{0.90f, 0.22f, 0.20f},
                                                     {0.20f, 0.45f, 0.88f},
                                                     {0.98f, 0.76f, 0.12f},
                                                     {0.22f, 0.70f, 0.36f},
                                                     {0.62f, 0.30f, 0.80f},
                                                     {0.98f, 0.52f, 0.16f},
                                                     {0.15f, 0.72f, 0.78f},
                                                     {0.95f, 0.95f, 0.95f}}};
  static constexpr std::array<glm::vec3, 4> kTrousers{
      {{0.16f, 0.22f, 0.40f}, {0.25f, 0.25f, 0.28f}, {0.45f, 0.36f, 0.24f}, {0.10f, 0.10f, 0.12f}}};
  static constexpr std::array<glm::vec3, 4> kHair{
      {{0.12f, 0.08f, 0.05f}, {0.36f, 0.22f, 0.12f}, {0.80f, 0.62f, 0.30f}, {0.55f, 0.20f, 0.10f}}};
  // Unsigned overflow simply wraps here, so a seed gives the same look each time. The xor brings
  // high bits down to where the remainders read them, and the separate shifts let the four colours
  // vary apart from each other. Different seeds can still share a look.
  uint64_t h = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  h ^= h >> 29;
  FigureLook look;
  look.skin = kSkins[h % kSkins.size()];
  look.shirt = kShirts[(h >> 8) % kShirts.size()];
  look.trousers = kTrousers[(h >> 16) % kTrousers.size()];
  look.hair = kHair[(h >> 24) % kHair.size()];
  return look;
}

std::vector<FigurePart> poseFigure(const FigurePose& pose) {
  const Joints j = jointsFor(pose);
  std::vector<FigurePart> parts;
  parts.reserve(12);

  // Falling turns the whole body about the feet.
  glm::mat4 body = glm::rotate(glm::mat4(1.0f), -j.fall * kDegrees, {1.0f, 0.0f, 0.0f});
  const float hips = (pose.seated ? kSeatedHipHeight : kHipHeight) + j.bob;
  // Legs and chest both hang from the pelvis, so bob lifts the whole figure, feet included.
  const glm::mat4 pelvis = glm::translate(body, {0.0f, hips, 0.0f});

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -kHipWidth : kHipWidth;
    const glm::mat4 hip = glm::rotate(glm::translate(pelvis, {x, 0.0f, 0.0f}),
                                      -j.legSwing[side] * kDegrees, {1.0f, 0.0f, 0.0f});
    addLimb(parts, hip, kThigh, 0.17f, pose.look.trousers);
    // Starts from the hip's matrix, so the shin inherits the thigh's swing. The opposite sign
    // bends it back: seated, 90 degrees forward and 90 back leave the shin upright.
    const glm::mat4 knee = glm::rotate(glm::translate(hip, {0.0f, -kThigh, 0.0f}),
                                       j.knee[side] * kDegrees, {1.0f, 0.0f, 0.0f});
    addLimb(parts, knee, kShin, 0.14f, pose.look.trousers * 0.9f);
    // Shoes.
    parts.push_back(
        {PrimitiveShape::Box,
         glm::scale(glm::translate(knee, {0.0f, -kShin - 0.03f, 0.05f}), {0.14f, 0.08f, 0.26f}),
         glm::vec3(0.15f, 0.12f, 0.1f)});
  }

  // Leans the upper body alone, as the legs were built from the unturned pelvis.
  const glm::mat4 chest = glm::rotate(pelvis, j.lean * kDegrees, {1.0f, 0.0f, 0.0f});
  parts.push_back({PrimitiveShape::Capsule,
                   glm::scale(glm::translate(chest, {0.0f, kTorso * 0.5f, 0.0f}),
                              {0.42f, kTorso * j.breathe + 0.1f, 0.28f}),
                   pose.look.shirt, (kTorso + 0.1f) / 0.42f, true});

  // Hair and eyes are placed from this matrix too, so they turn with the head.
  const glm::mat4 neck = glm::rotate(glm::translate(chest, {0.0f, kTorso + 0.2f, 0.0f}),
                                     j.turn * kDegrees, {0.0f, 1.0f, 0.0f});
  parts.push_back({PrimitiveShape::Sphere, glm::scale(neck, glm::vec3(0.27f, 0.3f, 0.28f)),
                   pose.look.skin, 1.0f, true});
  parts.push_back(
      {PrimitiveShape::Sphere,
       glm::scale(glm::translate(neck, {0.0f, 0.07f, -0.025f}), glm::vec3(0.29f, 0.22f, 0.29f)),
       pose.look.hair});
  // Eyes, so that the head shows where it looks.
  for (float x : {-0.06f, 0.06f}) {
    parts.push_back({PrimitiveShape::Sphere,
                     glm::scale(glm::translate(neck, {x, 0.02f, 0.125f}), glm::vec3(0.04f)),
                     glm::vec3(0.08f)});
  }

  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    glm::mat4 shoulder = glm::translate(chest, {sign * kShoulderWidth, kTorso - 0.02f, 0.0f});
    // The sign mirrors the angle so that positive spread moves either arm outwards. Spread comes
    // before swing, so the swing turns about the axis of the arm already spread; swapping them
    // changes the poses that use both.
    shoulder = glm::rotate(shoulder, sign * j.armSpread[side] * kDegrees, {0.0f, 0.0f, 1.0f});
    shoulder = glm::rotate(shoulder, -j.armSwing[side] * kDegrees, {1.0f, 0.0f, 0.0f});
    addLimb(parts, shoulder, kArm, 0.12f, pose.look.shirt * 0.92f);
    parts.push_back(
        {PrimitiveShape::Sphere,
         glm::scale(glm::translate(shoulder, {0.0f, -kArm - 0.02f, 0.0f}), glm::vec3(0.11f)),
         pose.look.skin});
  }
  return parts;
}

}  // namespace cc
