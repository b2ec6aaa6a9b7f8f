#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace cc {

class RideRecord;
class World;

// `--telemetry FILE`: the last ride of the run as CSV (see
// RideRecord::writeCsv), written each time a ride ends and, at the end of
// the run, for a ride still under way.
class TelemetryFile {
 public:
  explicit TelemetryFile(std::filesystem::path path) : path_(std::move(path)) {}

  // After every frame.
  void afterFrame(const World& world);
  // The run is over; false (with the reason) when the file can't be written.
  bool finish(const World& world, std::string& error);
  bool wroteARide() const { return written_ != nullptr; }

 private:
  bool write(const std::shared_ptr<const RideRecord>& ride, std::string& error);

  std::filesystem::path path_;
  std::shared_ptr<const RideRecord> written_;
  std::string error_;
};

}  // namespace cc
