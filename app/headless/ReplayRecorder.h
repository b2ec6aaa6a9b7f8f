#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/headless/ReplayFile.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;
class KeyValueStore;
class World;

// The path a replay names an object by: the names from its root down,
// '/' between them, "#2" after a name for the second sibling (or root) of
// that name, "#3" for the third...
std::string objectPath(const GameObject& object);
// The live object at that path, active or not; null when there is none.
GameObject* objectAtPath(const World& world, const std::string& path);

// Writes down a run as a Replay while it is played: the launch (seed, frame
// rate, start scene, the saved game as it was), every frame's length, every
// input the front ends queue, and, each time a level's ride ends, how it
// ended. Only looks: the run plays the same with it as without it.
class ReplayRecorder {
 public:
  // Told whenever a ride ends, with the replay of the run up to its end.
  using RideEnded = std::function<void(const Replay&)>;

  void setRideEnded(RideEnded told) { rideEnded_ = std::move(told); }
  // Off, from the next run on, it records nothing (for measuring what
  // recording costs).
  void setOn(bool on) { on_ = on; }

  // A new run, before its first scene is built.
  void beginRun(World& world, KeyValueStore& store, uint64_t seed, int fps,
                const std::string& startScene);
  void beforeFrame(World& world);
  void afterFrame(World& world, double seconds);

  const Replay& replay() const { return replay_; }
  // The last ride that ended in this run.
  const std::optional<ReplayEnding>& lastEnding() const { return lastEnding_; }
  uint32_t framesPlayed() const { return frames_; }

 private:
  struct Ride {
    int level = 0;
    int32_t coinsAtStart = 0;
    size_t logCursor = 0;
    std::string reason;
    bool gameComplete = false;
    Ref<GameObject> leadCar;
    std::array<float, 7> pose{};
  };

  void heard(const InputEvent& event);
  void addFrame(double seconds);
  void watchRide(World& world);
  void readLog(const World& world);
  void endRide(World& world);

  Replay replay_;
  RideEnded rideEnded_;
  std::optional<Ride> ride_;
  std::optional<ReplayEnding> lastEnding_;
  uint32_t frames_ = 0;
  bool inFrame_ = false;
  bool on_ = true;
  bool recording_ = false;
  bool levelNoted_ = false;
};

}  // namespace cc
