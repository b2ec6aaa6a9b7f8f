/*
 * Feeds a replay into an app, one frame per step. launch must come first, as it starts the scene
 * and sets the selected level; each step then queues the inputs stamped with the current frame
 * number and runs that frame for its recorded length. One cursor walks the inputs and another the
 * runs of equal frames, so both lists must be in the order they were recorded. A trouble text,
 * once set, makes done() true and ends the playback.
 */
#include "app/headless/ReplayPlayback.h"

#include "app/headless/App.h"
#include "app/headless/ReplayRecorder.h"
#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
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
  // An empty path means the input was recorded without an object. A path that finds nothing
  // returns here, so below a null target can only mean an empty path.
  if (!input.target.empty()) {
    target = objectAtPath(world, input.target);
    if (!target)
      return std::string("no object '") + input.target + "' for the " + actionName(input.kind);
  }
  switch (input.kind) {
    case ReplayAction::Click:
      // The button is null both when there is no target and when the target has no such component;
      // one message serves for both.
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
      // The event is announced to the world's input before the ad closes, so it comes ahead of
      // whatever the closing sets off. The other ad and dialog cases keep the same order.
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
      // The choice of button travels in the input's float value: 2.0f presses button 2.
      world.system<SocialClients>().outside().pressDialogButton(static_cast<size_t>(input.value));
      return {};
    case ReplayAction::ScreenButton:
      world.input().witness({input.kind, nullptr, input.value});
      world.system<SocialClients>().outside().pressScreenButton(static_cast<size_t>(input.value));
      return {};
  }
  return "an unknown input";
}

}  // namespace

bool ReplayPlayback::launch() {
  World& world = replay_.startScene.empty() ? app_.launch() : app_.launch(replay_.startScene);
  // A negative scene index after the launch is taken to mean that no scene was loaded.
  if (world.sceneIndex() < 0) {
    trouble_ = "the build has no scene '" + replay_.startScene + "' to start in";
    return false;
  }
  // Set between the launch and the first frame, because the recorder notes the level just before
  // its first frame. Setting it earlier would leave the launch free to change it.
  LevelSelection::selectedLevel = replay_.selectedLevel;
  return true;
}

bool ReplayPlayback::step() {
  // Stops at the frame where the recorded ride ended or when the recorded lengths run out,
  // whichever comes first.
  if (done() || run_ >= replay_.frames.size()) return false;
  World* world = app_.world();
  if (!world) return false;
  // Several inputs may share a frame and are queued in recorded order; the cursor then waits at
  // the first input of a later frame. They must go in before the frame runs, as they did in the
  // recording.
  for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame == frame_;
       ++nextInput_) {
    const std::string trouble = deliver(app_, *world, replay_.inputs[nextInput_]);
    if (!trouble.empty()) {
      trouble_ = "the replay diverges at frame " + std::to_string(frame_) + ": " + trouble;
      // If the ride had already ended, the missing object may simply belong to a scene the run has
      // left, so the message gives that ending too.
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
  // With runs of 3 and then 1, frames 0 to 2 use the first run's length; the third step brings
  // inRun_ to 3, which moves on to the second run for frame 3.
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

// Refills an in-memory store, so the playback works on a copy of the recorded save. Entries that
// are not integers are stored as strings.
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

}  // namespace cc
