#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/store/KeyValueStore.h"

namespace cc {

// The version of the game a replay was recorded by: a replay plays back the
// same only in the build that recorded it.
std::string_view gameVersion();

// One recorded input: what a front end queued before frame `frame`
// (counted from the run's launch, 0 for the first), and for whom, by its
// object's path ("Canvas/HUD/Verticle Slider"; a sibling of the same name
// further on as "name#2").
// What the player did (see InputEvent).
using ReplayAction = InputEvent::Kind;

struct ReplayInput {
  uint32_t frame = 0;
  ReplayAction kind = ReplayAction::Back;
  std::string target;
  float value = 0.0f;
};

// A stretch of frames that all lasted the same real seconds.
struct FrameRun {
  uint32_t count = 0;
  double seconds = 0.0;
};

// How the recorded ride ended: the verdict, the scene the ride handed over
// to, why it failed (the game's own line: "crashed", "Time Up"...), the
// coins it brought, and the lead car's last pose (position, then rotation
// w x y z) bit for bit.
struct ReplayEnding {
  int level = 0;
  bool completed = false;
  std::string endedIn;
  std::string reason;
  int32_t coins = 0;
  std::array<float, 7> pose{};
  // Frames from the launch to the end of the ride.
  uint32_t frames = 0;
};

// The ending in words: "level 3 completed (parked), coins +120, in
// LevelComplete at frame 4200".
std::string describeEnding(const ReplayEnding& ending);

// One run of the game from its launch, enough to play it again: the build
// that played it, the random seed, the frame rate, the scene it started in
// (empty: from the start of the game), the level selected at its first
// frame, the saved game as it was at the launch, every frame's length and
// every input. It closes with the ride whose ending it reproduces.
struct Replay {
  std::string version;
  uint64_t seed = 0;
  int fps = 60;
  std::string startScene;
  int selectedLevel = 0;
  std::vector<KeyValueStore::Entry> savedGame;
  std::vector<FrameRun> frames;
  std::vector<ReplayInput> inputs;
  ReplayEnding ending;

  uint32_t frameCount() const;
};

// The file never holds more than this; a bigger one is refused unread.
inline constexpr size_t kMaxReplayBytes = 4u << 20;

std::vector<uint8_t> encodeReplay(const Replay& replay);
// Checks everything it reads: lengths against what is left, counts against
// the caps, enumerations against their values. On any mistake it returns
// nothing and says what was wrong in `error`.
std::optional<Replay> decodeReplay(std::span<const uint8_t> bytes, std::string& error);

bool writeReplayFile(const std::string& path, const Replay& replay, std::string& error);
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);

}  // namespace cc
