#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/track/TrackGeometry.h"
#include "platform/track/TrainDynamics.h"

namespace cc {

// One piece of rail track as a scene object. It begins where its object
// stands, heading the way the object faces (only the heading counts; the
// pitch and bank at the start are fields), and runs along the shape its
// fields give. `nextPiece` is the piece a car rolls onto at its end (none:
// the track ends there, in a buffer stop); track switches rewrite it.
//
// The piece drives the cars on it: the acceleration setting pushes them up
// towards its target speed with at most its force, the brake setting holds
// them down towards its target with at most its force. Speeds are in km/h,
// forces in newtons (see TrainDynamics.h).
class TrackPiece : public Component {
  CC_COMPONENT(TrackPiece)
 public:
  static void describe(ClassBuilder<TrackPiece>& c);

  Ref<TrackPiece> nextPiece;

  float accelerationTargetSpeed = 0.0f;  // km/h
  float accelerationForce = 5.0f;        // N
  float brakeTargetSpeed = 0.0f;         // km/h
  float brakeForce = 10.0f;              // N

  // The shape; see TrackShape for the signs.
  float length = 10.0f;  // metres along the ground
  float turnAngle = 0.0f;
  float rise = 0.0f;
  float startPitch = 0.0f;
  float endPitch = 0.0f;
  float startBank = 0.0f;
  float endBank = 0.0f;

  // The raw link, as stored: no switch logic.
  TrackPiece* next() const { return nextPiece.get(); }

  TrackShape shape() const;
  void setShape(const TrackShape& shape);
  // Rebuilt whenever the shape fields or the object's place change.
  const TrackGeometry& geometry() const;
  // How many times the geometry has been built: a change tells that the
  // piece's shape or place changed.
  uint64_t geometryBuilds() const { return builds_; }
  float railLength() const { return geometry().length(); }
  // Where a car put on the piece stands: its absolute start pose.
  TrackPose startPose() const { return geometry().startPose(); }

  // The settings in m/s, for the speed law.
  SpeedSetting acceleration() const;
  SpeedSetting brake() const;

  // Places the object where a following piece must begin to join `previous`
  // smoothly, and takes over its end pitch and bank.
  void joinAfter(const TrackPiece& previous);

  void onEnable() override;
  void onDisable() override;

 private:
  struct Placement {
    TrackShape shape;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t parent = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement placement() const;

  mutable TrackGeometry geometry_;
  mutable Placement builtFor_;
  mutable bool built_ = false;
  mutable uint64_t builds_ = 0;
};

}  // namespace cc
