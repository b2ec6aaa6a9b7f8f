/*
 * Keeps one CSV file holding the world's latest ride. After a frame, a finished ride is written
 * once; finish also writes one still under way, then reports the outcome. The last write's failure
 * stays in error_ until finish reads it or a later write succeeds.
 */
#include "app/headless/TelemetryFile.h"

#include <fstream>

#include "platform/core/World.h"
#include "ride/RideRecords.h"

namespace cc {

namespace {

std::shared_ptr<const RideRecord> latestRide(const World& world) {
  const RideRecords* rides = world.findSystem<RideRecords>();
  return rides ? rides->latest() : nullptr;
}

}  // namespace

void TelemetryFile::afterFrame(const World& world) {
  const std::shared_ptr<const RideRecord> ride = latestRide(world);
  if (!ride || !ride->finished() || ride == written_) return;
  write(ride, error_);
}

bool TelemetryFile::finish(const World& world, std::string& error) {
  const std::shared_ptr<const RideRecord> ride = latestRide(world);
  if (ride && ride != written_) write(ride, error_);
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  if (!written_) {
    error = "the run had no ride to write to " + path_.string();
    return false;
  }
  return true;
}

bool TelemetryFile::write(const std::shared_ptr<const RideRecord>& ride, std::string& error) {
  // Set before the file is opened, so a failed write isn't tried again every frame.
  written_ = ride;
  std::ofstream out(path_, std::ios::trunc);
  ride->writeCsv(out);
  out.close();
  if (!out) {
    error = "can't write the telemetry to " + path_.string();
    return false;
  }
  error.clear();
  return true;
}

}  // namespace cc
