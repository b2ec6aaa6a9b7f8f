#include "ride/SmoothFollow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Ground.h"
#include "platform/track/RailCart.h"

namespace cc {

namespace {

struct Preset {
  float distance;
  float height;
  float damping;
  float rotationDamping;
  float wantedRotation;
  // Close-up presets also put the camera behind and smooth its turn; the
  // wide ones leave both as they were.
  bool closeUp;
};

constexpr std::array<Preset, 5> kPresets = {{
    {2.5f, 1.2f, 5.0f, 10.0f, 0.0f, true},      // 0: close behind the cart
    {12.0f, 7.0f, 5.0f, 5.0f, 90.0f, false},    // 1: wide from the side (also the failure view)
    {12.0f, 7.0f, 5.0f, 5.0f, -90.0f, false},   // 2: wide from the other side
    {12.0f, 7.0f, 2.0f, 5.0f, 180.0f, false},   // 3: wide from the front
    {12.0f, 7.0f, 2.0f, 5.0f, -180.0f, false},  // 4: wide from the front, swinging the other way
}};
constexpr Preset kCrashPreset = {2.5f, 1.2f, 0.1f, 0.1f, -30.0f, true};

// How close the camera stays to a wreck, from the middle of the car: near enough
// for the car to fill a third to a half of the picture's width, from behind or
// from the side.
constexpr float kNearestToWreck = 4.0f;
constexpr float kFarthestFromWreck = 5.0f;
// The camera's eye above the ground, and how steeply at least it looks down
// on the wreck (degrees), while framing one.
constexpr float kLowestEye = 0.6f;
constexpr float kLeastElevation = 35.0f;
// Cars off the rails this near the lead car are the pile the camera keeps
// out of its way, turning round the wreck at up to this rate (per second).
constexpr float kPileReach = 25.0f;
constexpr float kTurnFromPile = 2.0f;
// How far off the middle of the picture the wreck may drift, degrees.
constexpr float kMostOffAim = 8.0f;

void apply(SmoothFollow& camera, const Preset& preset) {
  camera.distance = preset.distance;
  camera.height = preset.height;
  camera.damping = preset.damping;
  camera.rotationDamping = preset.rotationDamping;
  camera.wantedRotation = preset.wantedRotation;
  if (preset.closeUp) {
    camera.smoothRotation = true;
    camera.followBehind = true;
  }
}

}  // namespace

void SmoothFollow::describe(ClassBuilder<SmoothFollow>& c) {
  c.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("damping", &SmoothFollow::damping)
      .field("smoothRotation", &SmoothFollow::smoothRotation)
      .field("followBehind", &SmoothFollow::followBehind)
      .field("rotationDamping", &SmoothFollow::rotationDamping)
      .staticField("_instance", &SmoothFollow::_instance)
      .property("fromRot", &SmoothFollow::fromRotDegrees)
      .property("toRot", &SmoothFollow::toRotDegrees)
      .field("wantedRotation", &SmoothFollow::wantedRotation)
      .op("SwitchCamera", &SmoothFollow::SwitchCamera)
      .op("CrashCam", &SmoothFollow::CrashCam);
}

void SmoothFollow::start() {
  _instance = this;
}

// The follow runs with the physics, which moves the cart, so the camera never
// lags a step behind it.
void SmoothFollow::fixedUpdate() {
  Transform* followed = pivot();
  if (!followed) return;
  const float step = static_cast<float>(world().time().deltaTime());
  Transform& camera = transform();
  camera.setPosition(lerpClamped(camera.position(), wantedPosition(*followed), step * damping));

  const glm::vec3 pivotPosition = followed->position();
  const glm::vec3 pivotUp = followed->up();
  if (smoothRotation) {
    const glm::quat wanted = lookRotation(pivotPosition - camera.position(), pivotUp);
    camera.setRotation(slerpClamped(camera.rotation(), wanted, step * rotationDamping));
  } else {
    camera.lookAt(pivotPosition, pivotUp);
  }
  if (framingWreck_) keepWreckInFrame(middleOfTheCar(*followed));
}

// Held on a short line to the wreck, looking down on it from high enough to
// see over the cars that tumble after it, kept out of the ground, and turned
// no further than a few degrees from it. Upright to the world: the wreck's own
// up tumbles with it.
void SmoothFollow::keepWreckInFrame(const glm::vec3& wreck) {
  Transform& camera = transform();
  glm::vec3 away = camera.position() - wreck;
  glm::vec3 across{away.x, 0.0f, away.z};
  if (glm::length(across) < 1e-4f) across = {0.0f, 0.0f, -1.0f};
  across = glm::normalize(across);
  if (const std::optional<glm::vec3> clear = awayFromTheRestOfTheTrain(wreck)) {
    const float step = static_cast<float>(world().time().deltaTime());
    const glm::vec3 turned = glm::mix(across, *clear, std::min(step * kTurnFromPile, 1.0f));
    if (glm::length(turned) > 1e-4f) across = glm::normalize(turned);
  }
  const float apart = glm::length(away);
  const float lowest = std::sin(glm::radians(kLeastElevation));
  if (apart < 1e-4f || away.y < lowest * apart) {
    const float flat = std::cos(glm::radians(kLeastElevation));
    away = across * flat + glm::vec3(0.0f, lowest, 0.0f);
  } else {
    // As high as it was, round to the side it turns to.
    const float rise = away.y / apart;
    away = across * std::sqrt(std::max(1.0f - rise * rise, 0.0f)) + glm::vec3(0.0f, rise, 0.0f);
  }
  glm::vec3 eye = wreck + away * std::clamp(apart, kNearestToWreck, kFarthestFromWreck);
  eye.y = std::max(eye.y, groundHeight_ + kLowestEye);
  camera.setPosition(eye);

  const glm::quat aimed = lookRotation(wreck - eye, axis::up);
  const glm::quat current = camera.rotation();
  const float offAim =
      glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(current, aimed)), 1.0f)));
  if (offAim > kMostOffAim) camera.setRotation(glm::slerp(aimed, current, kMostOffAim / offAim));
}

// The pivot rides above the car's floor, so halfway down to the car's own
// place on the rails is the middle of its tub, wherever the car lies.
glm::vec3 SmoothFollow::middleOfTheCar(const Transform& pivot) const {
  const GameObject* followed = target.get();
  const GameObject* car = followed ? followed->parent() : nullptr;
  if (!car) return pivot.position();
  return 0.5f * (pivot.position() + car->transform().position());
}

// The way across the ground from the other wrecked cars lying near to the
// lead one; none when there are none.
std::optional<glm::vec3> SmoothFollow::awayFromTheRestOfTheTrain(const glm::vec3& wreck) const {
  glm::vec3 sum{0.0f};
  int near = 0;
  for (const Ref<RailCart>& car : restOfTheTrain_) {
    const RailCart* cart = car.get();
    if (!cart || cart->enabled()) continue;
    const glm::vec3 at = cart->transform().position();
    if (glm::length(at - wreck) > kPileReach) continue;
    sum += at;
    ++near;
  }
  if (near == 0) return std::nullopt;
  glm::vec3 away = wreck - sum / static_cast<float>(near);
  away.y = 0.0f;
  if (glm::length(away) < 0.5f) return std::nullopt;
  return glm::normalize(away);
}

glm::vec3 SmoothFollow::wantedPosition(const Transform& pivot) const {
  const float along = followBehind ? -distance : distance;
  return pivot.transformPoint(glm::vec3(0.0f, height, along));
}

// The swing: the pivot turns towards the wanted heading at the frame's pace,
// carrying the camera round the cart with it.
void SmoothFollow::update() {
  Transform* followed = pivot();
  if (!followed) return;
  fromRot = followed->localRotation();
  const glm::vec3 euler = followed->localEulerAngles();
  toRot = quatFromEuler(glm::vec3(euler.x, wantedRotation, euler.z));
  const float frame = static_cast<float>(world().time().deltaTime());
  followed->setLocalRotation(lerpClamped(fromRot, toRot, frame));
}

void SmoothFollow::SwitchCamera(int index) {
  if (index < 0 || index >= static_cast<int>(kPresets.size())) return;
  apply(*this, kPresets[static_cast<size_t>(index)]);
}

// Written after the failure view on a crash, so the close-up wins.
void SmoothFollow::CrashCam() {
  apply(*this, kCrashPreset);
  framingWreck_ = true;
  const Ground* ground = world().findObjectOfType<Ground>();
  groundHeight_ = ground ? ground->transform().position().y : 0.0f;
  const GameObject* pivotObject = target.get();
  const GameObject* lead = pivotObject ? pivotObject->parent() : nullptr;
  restOfTheTrain_.clear();
  for (RailCart* cart : world().findObjectsOfType<RailCart>(true)) {
    if (&cart->gameObject() != lead) restOfTheTrain_.emplace_back(cart);
  }
}

Transform* SmoothFollow::pivot() {
  if (GameObject* followed = target.get()) return &followed->transform();
  if (missingTarget_.firstTime()) reportMissing("target");
  return nullptr;
}

glm::vec3 SmoothFollow::fromRotDegrees() const {
  return eulerFromQuat(fromRot);
}
glm::vec3 SmoothFollow::toRotDegrees() const {
  return eulerFromQuat(toRot);
}

}  // namespace cc
