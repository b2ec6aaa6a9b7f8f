#include "ride/RideTelemetry.h"

#include <glm/geometric.hpp>
#include <string_view>

#include "level/GameManager.h"
#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/track/TrackSwitch.h"
#include "ride/RideRecords.h"
#include "state/GameRules.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr float kKmhPerMetreSecond = 3.6f;

// The game's own lines that mark the ride.
struct ToldEvent {
  std::string_view line;
  uint8_t event;
};
constexpr ToldEvent kToldEvents[] = {
    {"crashed", rideevent::kCrash},
    {"failed", rideevent::kCrash},
    {"Time Up", rideevent::kTimeUp},
};

// Volumes the lead car enters, by name.
struct VolumeEvent {
  std::string_view volume;
  uint8_t event;
};
constexpr VolumeEvent kVolumeEvents[] = {
    {triggers::kStation, rideevent::kStation},
    {triggers::kSpeedCheck, rideevent::kSpeedCheck},
    {triggers::kPark, rideevent::kParked},
};

}  // namespace

void RideTelemetry::describe(ClassBuilder<RideTelemetry>& c) {
  c.property("speed", &RideTelemetry::speed)
      .property("verticalG", &RideTelemetry::verticalG)
      .property("lateralG", &RideTelemetry::lateralG)
      .property("longitudinalG", &RideTelemetry::longitudinalG)
      .property("distance", &RideTelemetry::distance);
}

void RideTelemetry::start() {
  body_ = gameObject().getComponent<Rigidbody>();
  for (TrackSwitch* points : world().findObjectsOfType<TrackSwitch>(true)) {
    switches_.emplace_back(points);
    switchPositions_.push_back(points->desiredPosition);
  }
  // Only what the ride itself says counts, not what came before it.
  logCursor_ = world().log().lines().size();
  // The scene says which level this is, also for a level opened straight
  // (no selection behind it).
  const int level = scenenames::levelOf(world().sceneName());
  record_ = world().system<RideRecords>().begin(level != 0 ? level : LevelSelection::selectedLevel);
}

// The ride is timed from the moment the controller lets it go (after the
// opening shot); standing in the opening shot is not part of it.
bool RideTelemetry::rideUnderWay() {
  if (!riding_ && GameManager::gameIsActive) riding_ = true;
  return riding_;
}

void RideTelemetry::fixedUpdate() {
  watchSwitches();
  readLog();
  const Rigidbody* body = body_.get();
  if (!record_ || !body || !rideUnderWay()) return;
  const auto step = static_cast<float>(Time::kFixedDeltaTime);
  const float metresPerSecond = glm::length(body->velocity);
  TelemetrySample sample;
  sample.time = static_cast<float>(steps_) * step;
  sample.distance = steps_ == 0 ? 0.0f : last_.distance + metresPerSecond * step;
  sample.speed = metresPerSecond * kKmhPerMetreSecond;
  sample.forces = meter_.step(body->velocity, gameObject().transform().rotation(), step);
  record_->add(sample);
  last_ = sample;
  ++steps_;
}

void RideTelemetry::onDestroy() {
  if (record_) record_->finish();
}

void RideTelemetry::onTriggerEnter(GameObject& other) {
  for (const VolumeEvent& entry : kVolumeEvents) {
    if (other.name() == entry.volume) mark(entry.event);
  }
}

// Before the ride is let go nothing is recorded, and nothing is marked.
void RideTelemetry::mark(uint8_t events) {
  if (!record_ || !riding_) return;
  record_->mark(events);
  if (record_->parkedAfter() && !record_->bestJudged()) keepBestTime();
}

// Parking at the end of the course completes the level (a ride that runs out
// of time or crashes never gets there), so the time is judged there: also
// for the last level, whose completion leads to the menu, not to Level
// Complete.
void RideTelemetry::keepBestTime() {
  const int level = record_->level();
  if (level < 1 || level > rules::kLevelCount) return;
  KeyValueStore& store = world().store();
  const std::string key = keys::bestTime(level);
  const std::optional<int> before =
      store.hasKey(key) ? std::optional<int>(store.getInt(key)) : std::nullopt;
  record_->judgeBest(before);
  if (record_->newBest()) store.setInt(key, rideMilliseconds(*record_->parkedAfter()));
}

void RideTelemetry::watchSwitches() {
  for (size_t i = 0; i < switches_.size(); ++i) {
    const TrackSwitch* points = switches_[i].get();
    if (!points || points->desiredPosition == switchPositions_[i]) continue;
    switchPositions_[i] = points->desiredPosition;
    mark(rideevent::kSwitch);
  }
}

void RideTelemetry::readLog() {
  const std::vector<Log::Line>& lines = world().log().lines();
  for (; logCursor_ < lines.size(); ++logCursor_) {
    for (const ToldEvent& told : kToldEvents) {
      if (lines[logCursor_].text == told.line) mark(told.event);
    }
  }
}

}  // namespace cc
