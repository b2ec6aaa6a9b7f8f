#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ride/GForceMeter.h"

namespace cc {

// What can happen to the ride at one moment, as marks on its graph. A
// moment may carry several (a speed check that crashes the train).
namespace rideevent {
inline constexpr uint8_t kStation = 1 << 0;
inline constexpr uint8_t kSpeedCheck = 1 << 1;
inline constexpr uint8_t kSwitch = 1 << 2;
inline constexpr uint8_t kCrash = 1 << 3;
inline constexpr uint8_t kParked = 1 << 4;
inline constexpr uint8_t kTimeUp = 1 << 5;
// "station", "speedCheck", "switch", "crash", "parked", "timeUp", joined
// with '+'; empty for none.
std::string names(uint8_t events);
}  // namespace rideevent

// A ride time as the screens show it: "1:21.10" (minutes, seconds and
// hundredths), "0:07.25".
std::string rideTimeText(int milliseconds);
inline int rideMilliseconds(float seconds) {
  return static_cast<int>(seconds * 1000.0f + 0.5f);
}

// The lead car at one physics step of the ride.
struct TelemetrySample {
  // Seconds of ride time (from the moment the ride is let go), metres
  // travelled along the course, km/h.
  float time = 0.0f;
  float distance = 0.0f;
  float speed = 0.0f;
  CarForces forces;
  uint8_t events = 0;
};

// The highest (and, for the vertical, lowest) figures of a ride, and when
// they came.
struct RidePeaks {
  TelemetrySample fastest;
  TelemetrySample mostVertical;
  TelemetrySample leastVertical;
  TelemetrySample mostLateral;
};

// One ride of a level, step by step, as the telemetry saw it.
class RideRecord {
 public:
  explicit RideRecord(int level) : level_(level) {}

  int level() const { return level_; }
  void add(const TelemetrySample& sample);
  // Marks the latest sample (or, before the first, the first to come).
  void mark(uint8_t events);
  const std::vector<TelemetrySample>& samples() const { return samples_; }
  bool empty() const { return samples_.empty(); }
  // Ride time of the last sample.
  float duration() const { return samples_.empty() ? 0.0f : samples_.back().time; }
  // When the train parked at the end of the course: the completion time.
  std::optional<float> parkedAfter() const { return parkedAfter_; }
  const RidePeaks& peaks() const { return peaks_; }
  // The level's best time (ms) as it stood when the train parked, and
  // whether this ride beat it (or set the first); see RideTelemetry.
  void judgeBest(std::optional<int> bestBefore) {
    bestBefore_ = bestBefore;
    judged_ = true;
  }
  bool bestJudged() const { return judged_; }
  std::optional<int> bestBefore() const { return bestBefore_; }
  bool newBest() const {
    return judged_ && parkedAfter_ &&
           (!bestBefore_ || rideMilliseconds(*parkedAfter_) < *bestBefore_);
  }

  // The level scene is gone: nothing more will be added.
  void finish() { finished_ = true; }
  bool finished() const { return finished_; }

  // One row a sample: time, distance, speed, the three g values and the
  // event names, under a header row.
  void writeCsv(std::ostream& out) const;

 private:
  int level_;
  std::vector<TelemetrySample> samples_;
  std::optional<float> parkedAfter_;
  RidePeaks peaks_;
  uint8_t early_ = 0;
  bool finished_ = false;
  std::optional<int> bestBefore_;
  bool judged_ = false;
};

}  // namespace cc
