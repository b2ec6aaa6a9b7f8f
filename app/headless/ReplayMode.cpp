/*
 * Plays a recorded run in this build and judges whether its ride ends as recorded. runReplay reads
 * the file, turns down one from another version, builds an app from the replay's seed, frame rate
 * and saved game, and passes it to playReplay, which steps the playback until it stops.
 * judgeReplay then compares the ending stored in the file with the one the app's own recorder
 * noted while the replay ran.
 */
#include "app/headless/ReplayMode.h"

#include <bit>
#include <cstdio>
#include <ostream>

#include "app/headless/App.h"
#include "app/headless/HeadlessMode.h"
#include "app/headless/ReplayPlayback.h"
#include "app/headless/ReplayRecorder.h"
#include "app/headless/TelemetryFile.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"

namespace cc {

namespace {

// Prints the bit pattern of each float as eight hex digits, so 1.0f gives 3f800000 and poses that
// would look equal in rounded decimals still show where they differ. A part needs at most ten
// chars: space, digits and terminator.
std::string hexPose(const std::array<float, 7>& pose) {
  std::string text;
  char part[16];
  for (float f : pose) {
    std::snprintf(part, sizeof part, "%s%08x", text.empty() ? "" : " ", std::bit_cast<uint32_t>(f));
    text += part;
  }
  return text;
}

// Compares bits instead of using ==, so 0.0f and -0.0f count as different and a NaN matches a NaN
// of the same bits. A pose that is merely close is a divergence.
bool samePose(const std::array<float, 7>& a, const std::array<float, 7>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
  }
  return true;
}

// Words each difference from the played side; judgeReplay adds the recorded ending after it. An
// empty result means the endings agree in every field.
std::string differences(const ReplayEnding& recorded, const ReplayEnding& played) {
  std::string text;
  const auto add = [&text](const std::string& what) { text += (text.empty() ? "" : "; ") + what; };
  if (recorded.level != played.level) add("another level");
  if (recorded.completed != played.completed) add(played.completed ? "completed" : "not completed");
  if (recorded.reason != played.reason) add("ended with \"" + played.reason + "\"");
  if (recorded.endedIn != played.endedIn) add("went to " + played.endedIn);
  if (recorded.coins != played.coins) add("coins +" + std::to_string(played.coins));
  if (recorded.frames != played.frames) add("ended at frame " + std::to_string(played.frames));
  if (!samePose(recorded.pose, played.pose)) {
    add("the lead car stands elsewhere (" + hexPose(played.pose) + ", recorded " +
        hexPose(recorded.pose) + ")");
  }
  return text;
}

}  // namespace

std::string refuseReplay(const Replay& replay) {
  if (replay.version == gameVersion()) return {};
  return "the replay was recorded by version " + replay.version +
         " of the game and this is version " + std::string(gameVersion()) +
         ": it would not play the same";
}

ReplayVerdict judgeReplay(App& app, const Replay& replay) {
  const std::optional<ReplayEnding>& played = app.recorder().lastEnding();
  // No ending means the playback ran out of recorded frames while the ride was still going on, or
  // before one began.
  if (!played) {
    return {false, "the replay diverges: no ride had ended by frame " +
                       std::to_string(replay.ending.frames) +
                       "; recorded: " + describeEnding(replay.ending)};
  }
  const std::string changed = differences(replay.ending, *played);
  if (!changed.empty()) {
    return {false,
            "the replay diverges: " + changed + "; recorded: " + describeEnding(replay.ending)};
  }
  return {true, "the replay reproduces the ride: " + describeEnding(*played) +
                    ", the lead car's pose bit for bit"};
}

ReplayVerdict playReplay(App& app, const Replay& replay) {
  ReplayPlayback playback(app, replay);
  if (!playback.launch()) return {false, playback.trouble()};
  // step does all the work and returns false both at the normal end and on trouble, so the trouble
  // text has to be looked at before judging.
  while (playback.step()) {
  }
  if (!playback.trouble().empty()) return {false, playback.trouble()};
  return judgeReplay(app, replay);
}

int runReplay(const Options& options, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<Replay> replay = readReplayFile(options.replay.string(), error);
  if (!replay) {
    err << "coaster: refused replay: " << error << '\n';
    return kExitUsage;
  }
  if (const std::string refused = refuseReplay(*replay); !refused.empty()) {
    err << "coaster: refused replay " << options.replay.string() << ": " << refused << '\n';
    return kExitUsage;
  }
  AppSettings settings;
  settings.seed = replay->seed;
  settings.fps = replay->fps;
  if (options.verbose) {
    settings.logSink = [&out](const Log::Line& line) {
      out << (line.level == Log::Level::Error ? "log ERROR: " : "log: ") << line.text << '\n';
    };
  }
  HeadlessServices services;
  // The store and settings must come from the replay before the launch, since the run depends on
  // them from its first scene on.
  App app(std::move(settings), services, replayStore(*replay));
  app.setRecordFile(options.record);
  const ReplayVerdict verdict = playReplay(app, *replay);
  // Written whatever the verdict, so a diverging run can be studied too. A failed write is
  // reported but leaves the exit code to the verdict.
  if (!options.telemetry.empty() && app.world()) {
    TelemetryFile telemetry(options.telemetry);
    if (!telemetry.finish(*app.world(), error)) err << "coaster: " << error << '\n';
  }
  out << verdict.account << std::endl;
  return verdict.reproduced ? kExitSuccess : kExitExpectationFailed;
}

}  // namespace cc
