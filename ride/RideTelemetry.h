#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ride/GForceMeter.h"
#include "ride/RideRecord.h"

namespace cc {

class Rigidbody;
class TrackSwitch;

// The lead car's instruments. On the lead car's object, it watches the car's
// body every physics step from the moment the ride is let go, and writes
// what a rider feels into the run's RideRecords: speed (km/h, along the way
// the car moves), distance travelled, the forces in the car's axes, and
// marks for the station stops, speed checks, switched points, crashes and
// the parking. It only looks: nothing of the ride is changed by it. When the
// train parks it keeps the level's best time ("BestTime" + n) if the ride
// beat it.
class RideTelemetry : public Component {
  CC_COMPONENT(RideTelemetry)
 public:
  static void describe(ClassBuilder<RideTelemetry>& c);

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(GameObject& other) override;
  void onDestroy() override;

  // The figures of the last step (standing still before the ride starts).
  float speed() const { return last_.speed; }
  float verticalG() const { return last_.forces.vertical; }
  float lateralG() const { return last_.forces.lateral; }
  float longitudinalG() const { return last_.forces.longitudinal; }
  float distance() const { return last_.distance; }

 private:
  bool rideUnderWay();
  void watchSwitches();
  void readLog();
  void mark(uint8_t events);
  void keepBestTime();

  Ref<Rigidbody> body_;
  std::shared_ptr<RideRecord> record_;
  GForceMeter meter_;
  TelemetrySample last_;
  // The points of the course and where each stood at the last step.
  std::vector<Ref<TrackSwitch>> switches_;
  std::vector<int> switchPositions_;
  size_t logCursor_ = 0;
  int steps_ = 0;
  bool riding_ = false;
};

}  // namespace cc
