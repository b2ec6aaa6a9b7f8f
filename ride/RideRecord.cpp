/*
 * Builds one ride's telemetry record and turns it into text. Samples arrive through add, which
 * updates the peaks and the parking time as it stores them, so neither needs a later scan. Marks
 * from mark join the newest stored sample, or wait in early_ until the first one comes. writeCsv
 * then walks the samples in order, naming their event bits.
 */
#include "ride/RideRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <utility>

namespace cc {

namespace rideevent {

std::string names(uint8_t events) {
  static constexpr std::array<std::pair<uint8_t, std::string_view>, 6> kNames{{
      {kStation, "station"},
      {kSpeedCheck, "speedCheck"},
      {kSwitch, "switch"},
      {kCrash, "crash"},
      {kParked, "parked"},
      {kTimeUp, "timeUp"},
  }};
  std::string text;
  for (const auto& [bit, name] : kNames) {
    if (!(events & bit)) continue;
    if (!text.empty()) text += '+';
    text += name;
  }
  return text;
}

}  // namespace rideevent

std::string rideTimeText(int milliseconds) {
  // Rounds to the nearest hundredth: 81096 ms gives 8110, shown as "1:21.10". Negative times count
  // as zero.
  const int hundredths = (std::max(milliseconds, 0) + 5) / 10;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return text;
}

void RideRecord::add(const TelemetrySample& taken) {
  TelemetrySample sample = taken;
  sample.events |= early_;
  early_ = 0;
  if (samples_.empty()) {
    // The first sample seeds every peak; starting from zeros would hide a lowest vertical force
    // that stays above 0.
    peaks_ = {sample, sample, sample, sample};
  } else {
    // Strict comparisons keep the earliest sample when a peak is equalled.
    if (sample.speed > peaks_.fastest.speed) peaks_.fastest = sample;
    if (sample.forces.vertical > peaks_.mostVertical.forces.vertical) peaks_.mostVertical = sample;
    if (sample.forces.vertical < peaks_.leastVertical.forces.vertical) {
      peaks_.leastVertical = sample;
    }
    if (std::fabs(sample.forces.lateral) > std::fabs(peaks_.mostLateral.forces.lateral)) {
      peaks_.mostLateral = sample;
    }
  }
  // Only the first parking counts; later marks leave the completion time alone.
  if ((sample.events & rideevent::kParked) && !parkedAfter_) parkedAfter_ = sample.time;
  samples_.push_back(sample);
}

void RideRecord::mark(uint8_t events) {
  if (samples_.empty()) {
    early_ |= events;
    return;
  }
  // The peaks hold copies, so a mark added here doesn't reach them.
  samples_.back().events |= events;
  if ((events & rideevent::kParked) && !parkedAfter_) parkedAfter_ = samples_.back().time;
}

void RideRecord::writeCsv(std::ostream& out) const {
  // A force that rounds to nothing is written as 0, never "-0.0000", so
  // that a spreadsheet or a diff of two rides doesn't trip over the sign.
  const auto printable = [](double g) { return std::fabs(g) < 0.00005 ? 0.0 : g; };
  out << "time,distance,speed,vertical_g,lateral_g,longitudinal_g,event\n";
  char row[160];
  for (const TelemetrySample& s : samples_) {
    std::snprintf(row, sizeof row, "%.2f,%.3f,%.3f,%.4f,%.4f,%.4f,", s.time, s.distance, s.speed,
                  printable(s.forces.vertical), printable(s.forces.lateral),
                  printable(s.forces.longitudinal));
    out << row << rideevent::names(s.events) << '\n';
  }
}

}  // namespace cc
