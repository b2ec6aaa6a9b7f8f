#pragma once

#include <memory>

#include "platform/core/Subsystem.h"
#include "ride/RideRecord.h"

namespace cc {

// The rides of one run of the game, as the telemetry recorded them: the one
// under way, or the last one once its level is over, so that the result
// screens, the gauge and the front ends (telemetry files) find it.
class RideRecords : public Subsystem {
 public:
  explicit RideRecords(World& world) : Subsystem(world) {}

  // A new ride of the level; the one before is forgotten.
  std::shared_ptr<RideRecord> begin(int level);
  // The ride under way or the last one; null before the first.
  std::shared_ptr<const RideRecord> latest() const { return latest_; }

 private:
  std::shared_ptr<RideRecord> latest_;
};

}  // namespace cc
