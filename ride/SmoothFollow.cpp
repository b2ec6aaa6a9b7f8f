#include "ride/SmoothFollow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Ground.h"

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

// How close the camera stays to a wreck, from the pivot above it: near enough
// for the car to fill a third to a half of the picture's width, from behind or
// from the side.
constexpr float kNearestToWreck = 3.5f;
constexpr float kFarthestFromWreck = 4.5f;
// The camera's eye above the ground and above the pivot, while framing one.
constexpr float kLowestEye = 0.6f;
constexpr float kLeastLookDown = 0.4f;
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
  if (framingWreck_) keepWreckInFrame(pivotPosition);
}

// Held on a short line to the wreck, kept out of the ground, and turned no
// further than a few degrees from it. Upright to the world: the wreck's own
// up tumbles with it.
void SmoothFollow::keepWreckInFrame(const glm::vec3& wreck) {
  Transform& camera = transform();
  glm::vec3 eye = camera.position();
  eye.y = std::max({eye.y, wreck.y + kLeastLookDown, groundHeight_ + kLowestEye});
  glm::vec3 away = eye - wreck;
  float apart = glm::length(away);
  if (apart < 1e-4f) {
    away = camera.rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    apart = 1.0f;
  }
  eye = wreck + away * (std::clamp(apart, kNearestToWreck, kFarthestFromWreck) / apart);
  camera.setPosition(eye);

  const glm::quat aimed = lookRotation(wreck - eye, axis::up);
  const glm::quat current = camera.rotation();
  const float offAim =
      glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(current, aimed)), 1.0f)));
  if (offAim > kMostOffAim) camera.setRotation(glm::slerp(aimed, current, kMostOffAim / offAim));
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
