/*
 * Writes a run down as a replay and names objects by paths that can be found again. beginRun
 * clears the previous run and listens to the world's input; after that beforeFrame and afterFrame
 * must enclose each frame, because the number given to an input depends on whether a frame is
 * running. After each frame the scene's level number tells whether a ride has begun or ended, and
 * an ended ride is handed to the callback. objectPath and objectAtPath must count siblings alike,
 * or a replayed input would reach another object.
 */
#include "app/headless/ReplayRecorder.h"

#include <array>
#include <string_view>

#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "state/GameRules.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The game's lines that tell why a ride ended.
constexpr std::array<std::string_view, 6> kEndings{
    "crashed", "failed", "Time Up", "derailed train at rest", "parked", "game complete"};

// Turns a level outside 1 to kLevelCount into 0, which watchRide reads as "no ride here".
int levelOfScene(const std::string& scene) {
  const int level = scenenames::levelOf(scene);
  return level >= 1 && level <= rules::kLevelCount ? level : 0;
}

// Which of the objects of that name among `siblings` it is, counting from 1.
template <class Objects>
int placeAmong(const Objects& siblings, const GameObject& object) {
  // Skips destroyed objects just as pick does; if one side counted them, the places would no
  // longer agree.
  int place = 0;
  for (const GameObject* other : siblings) {
    if (other->isDestroyed() || other->name() != object.name()) continue;
    ++place;
    if (other == &object) return place;
  }
  return place;
}

// A name of its own with a '#' in it always says its place, so that the
// place is read from the last '#'.
std::string step(const std::string& name, int place) {
  // "Coin" in place 1 stays "Coin" and in place 2 becomes "Coin#2", while "Lap#7" in place 1
  // becomes "Lap#7#1", which splitStep cuts back to "Lap#7" and 1.
  const bool plain = name.find('#') == std::string::npos;
  return place > 1 || !plain ? name + "#" + std::to_string(place) : name;
}

// Keeps the order of the world's object list, which is what numbers roots of the same name.
std::vector<GameObject*> roots(const World& world) {
  std::vector<GameObject*> found;
  for (GameObject* object : world.objects()) {
    if (!object->parent()) found.push_back(object);
  }
  return found;
}

// "name#3" -> name, 3.
std::pair<std::string_view, int> splitStep(std::string_view text) {
  const size_t hash = text.rfind('#');
  if (hash == std::string_view::npos || hash + 1 == text.size()) return {text, 1};
  int place = 0;
  for (size_t i = hash + 1; i < text.size(); ++i) {
    // Anything but digits after the '#' makes the whole text a plain name. The limit keeps the int
    // from overflowing: place is at most 100000 before the next digit, so it can't pass 1000009.
    if (text[i] < '0' || text[i] > '9' || place > 100000) return {text, 1};
    place = place * 10 + (text[i] - '0');
  }
  return {text.substr(0, hash), place};
}

template <class Objects>
GameObject* pick(const Objects& among, std::string_view wanted) {
  const auto [name, place] = splitStep(wanted);
  int seen = 0;
  for (GameObject* object : among) {
    if (object->isDestroyed() || object->name() != name) continue;
    // Counting starts at 1, so a wanted place of 0 finds nothing.
    if (++seen == place) return object;
  }
  return nullptr;
}

std::array<float, 7> poseOf(const GameObject& object) {
  const glm::vec3 at = object.transform().position();
  const glm::quat turn = object.transform().rotation();
  return {at.x, at.y, at.z, turn.w, turn.x, turn.y, turn.z};
}

}  // namespace

std::string objectPath(const GameObject& object) {
  std::vector<std::string> steps;
  // Walks from the object up to its root and is turned round below: the second "Button" under
  // "HUD" under "Canvas" gives "Canvas/HUD/Button#2".
  for (const GameObject* at = &object; at; at = at->parent()) {
    const GameObject* parent = at->parent();
    const int place =
        parent ? placeAmong(parent->children(), *at) : placeAmong(roots(object.world()), *at);
    steps.push_back(step(at->name(), place));
  }
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += *it;
  }
  return path;
}

GameObject* objectAtPath(const World& world, const std::string& path) {
  std::string_view rest = path;
  GameObject* at = nullptr;
  for (bool root = true;; root = false) {
    // Without a further slash, substr takes all that is left, so the last name goes through the
    // same lookup and the loop ends right after it.
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    at = root ? pick(roots(world), part) : pick(at->children(), part);
    if (!at || slash == std::string_view::npos) return at;
    rest = rest.substr(slash + 1);
  }
}

void ReplayRecorder::beginRun(World& world, KeyValueStore& store, uint64_t seed, int fps,
                              const std::string& startScene) {
  replay_ = Replay{};
  replay_.version = std::string(gameVersion());
  replay_.seed = seed;
  replay_.fps = fps;
  replay_.startScene = startScene;
  // Taken before the run can write to the store, so a playback starts from the same save.
  replay_.savedGame = store.entries();
  ride_.reset();
  lastEnding_.reset();
  frames_ = 0;
  inFrame_ = false;
  levelNoted_ = false;
  // Copied once per run, so a setOn call in the middle of a run can't leave half a recording.
  recording_ = on_;
  // The witness holds a bare pointer to this recorder, which must therefore still exist whenever
  // the input reports an event.
  if (recording_) world.input().setWitness([this](const InputEvent& event) { heard(event); });
}

void ReplayRecorder::heard(const InputEvent& event) {
  ReplayInput input;
  // Queued while a frame runs, it is delivered in the next one.
  input.frame = frames_ + (inFrame_ ? 1 : 0);
  input.kind = event.kind;
  // The path is worked out at once, as siblings may come and go before the frame runs.
  if (event.target) input.target = objectPath(*event.target);
  input.value = event.value;
  replay_.inputs.push_back(std::move(input));
}

void ReplayRecorder::beforeFrame(World& /*world*/) {
  if (!recording_) return;
  // The front end chooses the level before the first frame (a level played
  // straight from the command line).
  if (!levelNoted_) {
    replay_.selectedLevel = LevelSelection::selectedLevel;
    levelNoted_ = true;
  }
  inFrame_ = true;
}

void ReplayRecorder::afterFrame(World& world, double seconds) {
  if (!recording_) return;
  inFrame_ = false;
  // Counts the frame before looking at the ride, so a ride ending in frame 41 is stored with 42
  // frames and the playback runs frames 0 to 41.
  addFrame(seconds);
  watchRide(world);
}

void ReplayRecorder::addFrame(double seconds) {
  ++frames_;
  // Lengths must be exactly equal to share a run: 600 frames of one length take a single entry.
  if (!replay_.frames.empty() && replay_.frames.back().seconds == seconds) {
    ++replay_.frames.back().count;
  } else {
    replay_.frames.push_back({1, seconds});
  }
}

void ReplayRecorder::watchRide(World& world) {
  // What the game said in the frame that ended the ride is part of it.
  if (ride_) readLog(world);
  const int level = levelOfScene(world.sceneName());
  // Ending comes before starting, so going straight from one level to another closes the old ride
  // and opens the new one in the same call.
  if (ride_ && ride_->level != level) endRide(world);
  if (!ride_ && level != 0) {
    ride_ = Ride{};  // not emplace(): clang rejects it for a struct nested in its user
    ride_->level = level;
    ride_->coinsAtStart = world.store().getInt(keys::totalMoney);
    // Starts past the lines already logged, so the last ride's "crashed" isn't taken for this
    // one's.
    ride_->logCursor = world.log().lines().size();
    ride_->leadCar = world.find(names::kLeadCar);
  }
  if (!ride_) return;
  // Once the lead car is gone the last pose seen stays, and that is the one the ending reports.
  if (const GameObject* car = ride_->leadCar.get()) ride_->pose = poseOf(*car);
}

void ReplayRecorder::readLog(const World& world) {
  const std::vector<Log::Line>& lines = world.log().lines();
  for (; ride_->logCursor < lines.size(); ++ride_->logCursor) {
    const std::string& text = lines[ride_->logCursor].text;
    for (std::string_view ending : kEndings) {
      // The whole line must match. A later reason replaces an earlier one, while "game complete"
      // sets a flag and leaves the reason as it was.
      if (text != ending) continue;
      if (text == "game complete") {
        ride_->gameComplete = true;
      } else {
        ride_->reason = text;
      }
    }
  }
}

void ReplayRecorder::endRide(World& world) {
  ReplayEnding ending;
  ending.level = ride_->level;
  ending.endedIn = world.sceneName();
  // A ride counts as completed by the scene it led to or by the game's own line, since finishing
  // the game may lead to another scene.
  ending.completed = ending.endedIn == scenenames::kLevelComplete || ride_->gameComplete;
  ending.reason = ride_->reason;
  // Coins are the change in the saved total: 500 at the start and 620 now give 120.
  ending.coins = world.store().getInt(keys::totalMoney) - ride_->coinsAtStart;
  ending.pose = ride_->pose;
  ending.frames = frames_;
  ride_.reset();
  lastEnding_ = ending;
  replay_.ending = ending;
  // The callback gets the whole run since its launch, by reference to a replay that goes on
  // growing, so a listener that wants to keep this state must copy it.
  if (rideEnded_) rideEnded_(replay_);
}

}  // namespace cc
