// Commands and expectations about the engine's clocks, seeds, sounds,
// animators and scene loads, added to the script language as any module's
// are (see ScriptLanguage.h):
//   seed N | timescale X
//   expect sound "CLIP" | expect no-sound "CLIP" | expect animation OBJECT "STATE"
//   expect loads SCENE N

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/SceneLookup.h"
#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptValues.h"
#include "platform/audio/Audio.h"
#include "platform/core/Animator.h"
#include "platform/core/World.h"

namespace cc {

namespace {

// Shared failure text for the steps and expectations here that need a world while the context has
// none.
constexpr const char* kNoRun = "no run yet (launch first)";
// Names the position in the list of started sounds that `expect sound` and `expect no-sound`
// share. With a name for each, no-sound would not know what `expect sound` has already matched.
constexpr const char* kSoundCursor = "sound";
// How many of the sounds started since the cursor a failed `expect sound` shows.
constexpr size_t kRecentSoundsShown = 6;
constexpr double kMostTimeScale = 100.0;
constexpr int64_t kMostLoads = 1000000;

// ---------------------------------------------------------------- seed, timescale

class SetSeed : public CustomStep {
 public:
  explicit SetSeed(uint64_t seed) : seed_(seed) {}
  // Goes to the App and not to a world, so unlike timescale it needs no launch before it.
  StepOutcome perform(ScenarioContext& context) const override {
    context.app().setSeed(seed_);
    return StepOutcome::done();
  }

 private:
  uint64_t seed_;
};

// Sets the scale on the clock of the current world, so the step fails when it is played before a
// launch.
class SetTimeScale : public CustomStep {
 public:
  explicit SetTimeScale(double scale) : scale_(scale) {}
  StepOutcome perform(ScenarioContext& context) const override {
    World* world = context.world();
    if (!world) return StepOutcome::failed(kNoRun);
    world->time().setTimeScale(static_cast<float>(scale_));
    return StepOutcome::done();
  }

 private:
  double scale_;
};

// Script integers are signed, so the largest seed a script can give is 9223372036854775807, half
// the range of --seed. With 0 as the lower limit the cast to unsigned keeps the value.
Action parseSeed(ScriptWords& words) {
  const int64_t seed = words.integer("the seed", 0, std::numeric_limits<int64_t>::max());
  return step::Custom{std::make_shared<SetSeed>(static_cast<uint64_t>(seed))};
}

// The range is checked while the line is parsed, not when the step is played. Both ends are
// accepted: 0 and 100 pass, 100.5 doesn't.
Action parseTimeScale(ScriptWords& words) {
  const double scale = words.number("the time scale");
  if (scale < 0.0 || scale > kMostTimeScale) {
    failLine("the time scale must be from 0 to " + formatNumber(kMostTimeScale) + ", got " +
             formatNumber(scale));
  }
  return step::Custom{std::make_shared<SetTimeScale>(scale)};
}

// ---------------------------------------------------------------- sounds

// The clips started in this run; empty before the game played any.
const std::vector<PlayRecord>& soundsPlayed(World& world) {
  // Static because the function returns a reference: a local empty list would be gone by the time
  // the caller read it.
  static const std::vector<PlayRecord> kNone;
  const Audio* audio = world.findSystem<Audio>();
  return audio ? audio->played() : kNone;
}

std::string soundText(const PlayRecord& sound) {
  return inQuotes(sound.clip) + " (frame " + std::to_string(sound.frame) + ", " + sound.source +
         ")";
}

// The end of a failed `expect sound` message: what started since the cursor.
std::string soundsSince(const std::vector<PlayRecord>& sounds, size_t cursor) {
  const std::string where = cursor == 0 ? "" : " since the last one matched";
  // Needs cursor <= sounds.size(), or the unsigned subtraction wraps to a huge count;
  // SoundStarted::check clamps the cursor before calling.
  const size_t since = sounds.size() - cursor;
  if (since == 0) return "; no sound started" + where;
  std::string shown =
      "; " + std::to_string(since) + (since == 1 ? " sound" : " sounds") + " started" + where;
  // Shows the newest sounds when there are too many. With 10 sounds and the cursor at 2, `since`
  // is 8 and `first` is 10 - 6 = 4; as 4 > 2 the text says 8 started and lists the last 6. With 3
  // sounds and the cursor at 0, `first` is 0 and all three are listed without that remark.
  const size_t first = sounds.size() - std::min(since, kRecentSoundsShown);
  shown += first > cursor ? ", the last " + std::to_string(sounds.size() - first) + ": " : ": ";
  for (size_t i = first; i < sounds.size(); ++i) {
    shown += (i > first ? ", " : "") + soundText(sounds[i]);
  }
  return shown;
}

// One class for both wordings; `wanted_` tells them apart. A wanted clip that is found moves the
// shared cursor just past it, so expectations match sounds in order. If A, B, A were started,
// `expect sound "A"` moves the cursor to 1 and `expect sound "B"` to 2; `expect no-sound "A"` then
// fails on the third sound.
class SoundStarted : public CustomExpectation {
 public:
  SoundStarted(std::string clip, bool wanted) : clip_(std::move(clip)), wanted_(wanted) {}

  CheckResult check(ScenarioContext& context) const override {
    World* world = context.world();
    if (!world) return {false, kNoRun};
    const std::vector<PlayRecord>& sounds = soundsPlayed(*world);
    // A reference, so that assigning to it below is what later expectations start from.
    size_t& cursor = context.runCursor(kSoundCursor);
    // The list can be shorter than the remembered position, for example when the world has no
    // Audio and the list is empty. The search then starts at the end of the list.
    cursor = std::min(cursor, sounds.size());
    for (size_t i = cursor; i < sounds.size(); ++i) {
      if (sounds[i].clip != clip_) continue;
      if (!wanted_) return {false, "started: " + soundText(sounds[i])};
      // Skips the sounds before the match as well: once B has matched in A, B, a later `expect
      // sound "A"` needs a new A.
      cursor = i + 1;
      return {true, {}};
    }
    // Leaves the cursor where it was, so sounds passed over by a no-sound check can still satisfy
    // a later `expect sound`.
    if (!wanted_) return {true, {}};
    return {false, "not started" + soundsSince(sounds, cursor)};
  }

 private:
  std::string clip_;
  bool wanted_;
};

// ---------------------------------------------------------------- animators, loads

// The Animator of a figure: on the object, else on its first child that has
// one (a passenger's body).
const Animator* animatorOf(const GameObject& object) {
  if (const Animator* own = object.getComponent<Animator>()) return own;
  return object.getComponentInChildren<Animator>(true);
}

// Added to the message because a trigger that is set but not yet used often explains why the state
// is not the expected one. Empty when nothing is waiting.
std::string pendingText(const Animator& animator) {
  const auto& pending = animator.pendingTriggers();
  if (pending.empty()) return "";
  std::string text = " (set and waiting: ";
  for (size_t i = 0; i < pending.size(); ++i) text += (i ? ", " : "") + inQuotes(pending[i]);
  return text + ")";
}

// Compares the exact name of the current state. The object may be inactive, and its error text
// must be checked before `target.object` is used.
class AnimationState : public CustomExpectation {
 public:
  AnimationState(ObjectName object, std::string state)
      : object_(std::move(object)), state_(std::move(state)) {}

  CheckResult check(ScenarioContext& context) const override {
    World* world = context.world();
    if (!world) return {false, kNoRun};
    const ObjectTarget target = findObject(*world, object_, Scope::IncludingInactive);
    if (!target.error.empty()) return {false, target.error};
    const Animator* animator = animatorOf(*target.object);
    if (!animator) return {false, "'" + target.object->name() + "' has no Animator"};
    return {animator->state() == state_,
            "saw " + inQuotes(animator->state()) + pendingText(*animator)};
  }

 private:
  ObjectName object_;
  std::string state_;
};

// The count must match exactly: with 2 loads made, `expect loads SCENE 1` fails.
class SceneLoads : public CustomExpectation {
 public:
  SceneLoads(std::string scene, int64_t count) : scene_(std::move(scene)), count_(count) {}

  CheckResult check(ScenarioContext& context) const override {
    World* world = context.world();
    if (!world) return {false, kNoRun};
    // An unknown name is a failure of its own. Otherwise a misspelled scene with an expected count
    // of 0 could pass without checking anything.
    if (world->scenes().indexOf(scene_) < 0) {
      return {false, "no scene named '" + scene_ + "' in the build"};
    }
    const int loads = world->sceneLoadCount(scene_);
    return {loads == count_, "saw " + std::to_string(loads) + (loads == 1 ? " load" : " loads")};
  }

 private:
  std::string scene_;
  int64_t count_;
};

Expectation parseSound(ScriptWords& words, bool wanted) {
  return expect::Custom{std::make_shared<SoundStarted>(words.text("the clip's name"), wanted)};
}

Expectation parseAnimation(ScriptWords& words) {
  // Read in a statement of its own because the words must be taken in script order, object before
  // state. C++ doesn't fix the order in which function arguments are evaluated, so two reads
  // inside one make_shared call could come out swapped.
  ObjectName object = words.object();
  return expect::Custom{
      std::make_shared<AnimationState>(std::move(object), words.text("the animation state"))};
}

Expectation parseLoads(ScriptWords& words) {
  std::string scene = words.text("the scene's name");
  const int64_t count = words.integer("the number of loads", 0, kMostLoads);
  return expect::Custom{std::make_shared<SceneLoads>(std::move(scene), count)};
}

}  // namespace

// Ties each script word to its parser. The parsers run when the script is read and just build step
// or expectation objects; the world is looked up later, when those run with a ScenarioContext. The
// two sound words share parseSound, so small lambdas supply the flag.
void addEngineCommands(ScriptLanguage& language) {
  language.addCommand("seed", parseSeed);
  language.addCommand("timescale", parseTimeScale);
  language.addExpectation("sound", [](ScriptWords& words) { return parseSound(words, true); });
  language.addExpectation("no-sound", [](ScriptWords& words) { return parseSound(words, false); });
  language.addExpectation("animation", parseAnimation);
  language.addExpectation("loads", parseLoads);
}

}  // namespace cc
