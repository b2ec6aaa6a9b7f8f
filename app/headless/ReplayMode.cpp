#include "app/headless/ReplayMode.h"

#include <bit>
#include <cstdio>
#include <ostream>

#include "app/headless/App.h"
#include "app/headless/HeadlessMode.h"
#include "app/headless/ReplayRecorder.h"
#include "app/headless/TelemetryFile.h"
#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/social/SocialClients.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace cc {

namespace {

const char* actionName(ReplayAction action) {
  switch (action) {
    case ReplayAction::Click:
      return "click";
    case ReplayAction::Drag:
      return "slider move";
    case ReplayAction::Tap:
      return "tap";
    case ReplayAction::Back:
      return "back key";
    case ReplayAction::CloseAd:
      return "ad close";
    case ReplayAction::AcceptDialog:
      return "dialog accept";
    case ReplayAction::CancelDialog:
      return "dialog cancel";
    case ReplayAction::FinishAd:
      return "ad watched";
    case ReplayAction::SkipAd:
      return "ad skip";
    case ReplayAction::DialogButton:
      return "dialog button";
    case ReplayAction::ScreenButton:
      return "screen button";
  }
  return "input";
}

// Queues one recorded input as the front end queued it; the reason when
// the run has nothing it could be meant for.
std::string deliver(App& app, World& world, const ReplayInput& input) {
  GameObject* target = nullptr;
  if (!input.target.empty()) {
    target = objectAtPath(world, input.target);
    if (!target)
      return std::string("no object '") + input.target + "' for the " + actionName(input.kind);
  }
  switch (input.kind) {
    case ReplayAction::Click:
      if (Button* button = target ? target->getComponent<Button>() : nullptr) {
        button->queueClick();
        return {};
      }
      return "no Button on '" + input.target + "' for the click";
    case ReplayAction::Drag:
      if (Slider* slider = target ? target->getComponent<Slider>() : nullptr) {
        slider->queueDragTo(input.value);
        return {};
      }
      return "no Slider on '" + input.target + "' for the slider move";
    case ReplayAction::Tap:
      if (!target) return "a tap on nothing";
      world.tap(*target);
      return {};
    case ReplayAction::Back:
      SocialClients::pressDeviceBack(world);
      return {};
    case ReplayAction::CloseAd:
      world.input().witness({input.kind, nullptr, 0.0f});
      app.ads().close();
      return {};
    case ReplayAction::AcceptDialog:
      world.input().witness({input.kind, nullptr, 0.0f});
      world.system<SocialClients>().outside().accept();
      return {};
    case ReplayAction::CancelDialog:
      world.input().witness({input.kind, nullptr, 0.0f});
      world.system<SocialClients>().outside().cancel();
      return {};
    case ReplayAction::FinishAd:
      world.input().witness({input.kind, nullptr, 0.0f});
      app.ads().finish();
      return {};
    case ReplayAction::SkipAd:
      world.input().witness({input.kind, nullptr, 0.0f});
      app.ads().skip();
      return {};
    case ReplayAction::DialogButton:
      world.input().witness({input.kind, nullptr, input.value});
      world.system<SocialClients>().outside().pressDialogButton(static_cast<size_t>(input.value));
      return {};
    case ReplayAction::ScreenButton:
      world.input().witness({input.kind, nullptr, input.value});
      world.system<SocialClients>().outside().pressScreenButton(static_cast<size_t>(input.value));
      return {};
  }
  return "an unknown input";
}

std::string hexPose(const std::array<float, 7>& pose) {
  std::string text;
  char part[16];
  for (float f : pose) {
    std::snprintf(part, sizeof part, "%s%08x", text.empty() ? "" : " ", std::bit_cast<uint32_t>(f));
    text += part;
  }
  return text;
}

bool samePose(const std::array<float, 7>& a, const std::array<float, 7>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
  }
  return true;
}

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

std::string describeEnding(const ReplayEnding& ending) {
  std::string text =
      "level " + std::to_string(ending.level) + (ending.completed ? " completed" : " failed");
  if (!ending.reason.empty()) text += " (" + ending.reason + ")";
  return text + ", coins +" + std::to_string(ending.coins) + ", in " + ending.endedIn +
         " at frame " + std::to_string(ending.frames);
}

std::string refuseReplay(const Replay& replay) {
  if (replay.version == gameVersion()) return {};
  return "the replay was recorded by version " + replay.version +
         " of the game and this is version " + std::string(gameVersion()) +
         ": it would not play the same";
}

bool ReplayPlayback::launch() {
  World& world = replay_.startScene.empty() ? app_.launch() : app_.launch(replay_.startScene);
  if (world.sceneIndex() < 0) {
    trouble_ = "the build has no scene '" + replay_.startScene + "' to start in";
    return false;
  }
  LevelSelection::selectedLevel = replay_.selectedLevel;
  return true;
}

bool ReplayPlayback::step() {
  if (done() || run_ >= replay_.frames.size()) return false;
  World* world = app_.world();
  if (!world) return false;
  for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame == frame_;
       ++nextInput_) {
    const std::string trouble = deliver(app_, *world, replay_.inputs[nextInput_]);
    if (!trouble.empty()) {
      trouble_ = "the replay diverges at frame " + std::to_string(frame_) + ": " + trouble;
      if (const std::optional<ReplayEnding>& ended = app_.recorder().lastEnding()) {
        trouble_ += "; the ride had ended: " + describeEnding(*ended);
      }
      trouble_ += "; recorded: " + describeEnding(replay_.ending);
      return false;
    }
  }
  const FrameRun& run = replay_.frames[run_];
  app_.frame(run.seconds);
  ++frame_;
  if (++inRun_ >= run.count) {
    ++run_;
    inRun_ = 0;
  }
  if (app_.quitRequested()) {
    trouble_ = "the game quit at frame " + std::to_string(frame_);
    return false;
  }
  return true;
}

std::unique_ptr<KeyValueStore> replayStore(const Replay& replay) {
  auto store = std::make_unique<MemoryStore>();
  for (const KeyValueStore::Entry& entry : replay.savedGame) {
    if (entry.type == KeyValueStore::Type::Int) {
      store->setInt(entry.key, entry.intValue);
    } else {
      store->setString(entry.key, entry.stringValue);
    }
  }
  return store;
}

ReplayVerdict judgeReplay(App& app, const Replay& replay) {
  const std::optional<ReplayEnding>& played = app.recorder().lastEnding();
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
  App app(std::move(settings), services, replayStore(*replay));
  app.setRecordFile(options.record);
  const ReplayVerdict verdict = playReplay(app, *replay);
  if (!options.telemetry.empty() && app.world()) {
    TelemetryFile telemetry(options.telemetry);
    if (!telemetry.finish(*app.world(), error)) err << "coaster: " << error << '\n';
  }
  out << verdict.account << std::endl;
  return verdict.reproduced ? kExitSuccess : kExitExpectationFailed;
}

}  // namespace cc
