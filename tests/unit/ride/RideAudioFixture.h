#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "ride/AllSounds.h"

namespace cc::test {

// A world with the ride's sound clips and a store, no scene around them: each
// test builds the few sources it needs, the way a level scene places them.
class SoundRun : public ::testing::Test {
 public:
  SoundRun() {
    registerClass<AllSounds>();
    ClassRegistry::instance().resetAllStatics();
    world_ = std::make_unique<World>(WorldSetup{&scenes_, &store_, &services_, &log_});
    Audio& audio = world_->system<Audio>();
    for (const char* clip : {"whoosh", "rattle", "clatter", "crash", "stationAmbience", "rcStart",
                             "rideBackground", "rideRumble", "menuMusic"}) {
      audio.library().add(clip, 30.0);
    }
    audio.library().add("buttonSound", 0.25);
  }

  World& world() { return *world_; }
  MemoryStore& store() { return store_; }
  Audio& audio() { return world_->system<Audio>(); }

  void soundOff() { store_.setInt("soundKey", 1); }

  // A source as a scene builds it: its settings in place before it wakes.
  AudioSource& source(const std::string& objectName, const std::string& clip,
                      bool playOnAwake = false, bool active = true) {
    GameObject& object = world_->createObject(objectName);
    object.setActive(false);
    auto* sound = object.addComponent<AudioSource>();
    sound->setClip(audio().loadClip(clip));
    sound->setPlayOnAwake(playOnAwake);
    object.setActive(active);
    return *sound;
  }

  void frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) world_->frame(seconds);
  }

  // Clips that started playing, in order.
  std::vector<std::string> played() const {
    std::vector<std::string> clips;
    for (const PlayRecord& entry : world_->system<Audio>().played()) clips.push_back(entry.clip);
    return clips;
  }
  int timesPlayed(const std::string& clip) const {
    const std::vector<std::string> clips = played();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) texts.push_back(line.text);
    return texts;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) {
      if (line.level == Log::Level::Error) texts.push_back(line.text);
    }
    return texts;
  }
  bool anErrorMentions(const std::string& part) const {
    const std::vector<std::string> found = errors();
    return std::any_of(found.begin(), found.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }

 private:
  SceneRegistry scenes_;
  MemoryStore store_;
  HeadlessServices services_;
  Log log_;
  std::unique_ptr<World> world_;
};

// Table cases print as their name in failure messages; test files bring it
// into their own namespace with `using test::PrintTo;`.
template <class Case>
requires requires(const Case& c) {
  std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Names table cases after their `name` member.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace cc::test
