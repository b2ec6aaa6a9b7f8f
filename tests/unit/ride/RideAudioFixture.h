#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "ride/AllSounds.h"
#include "tests/support/CaseName.h"
#include "tests/support/WorldFixture.h"

namespace cc::test {

// A world with the ride's sound clips and a store, no scene around them: each
// test builds the few sources it needs, the way a level scene places them.
class SoundRun : public ::testing::Test, public WorldHarness {
 public:
  SoundRun() {
    registerClass<AllSounds>();
    Audio& audio = launch().system<Audio>();
    for (const char* clip : {"whoosh", "rattle", "clatter", "crash", "stationAmbience", "rcStart",
                             "rideBackground", "rideRumble", "menuMusic"}) {
      audio.library().add(clip, 30.0);
    }
    audio.library().add("buttonSound", 0.25);
  }

  Audio& audio() { return world().system<Audio>(); }

  void soundOff() { store().setInt("soundKey", 1); }

  // A source as a scene builds it: its settings in place before it wakes.
  AudioSource& source(const std::string& objectName, const std::string& clip,
                      bool playOnAwake = false, bool active = true) {
    GameObject& object = world().createObject(objectName);
    object.setActive(false);
    auto* sound = object.addComponent<AudioSource>();
    sound->setClip(audio().loadClip(clip));
    sound->setPlayOnAwake(playOnAwake);
    object.setActive(active);
    return *sound;
  }

  // Clips that started playing, in order.
  std::vector<std::string> played() const {
    std::vector<std::string> clips;
    for (const PlayRecord& entry : world().system<Audio>().played()) clips.push_back(entry.clip);
    return clips;
  }
  int timesPlayed(const std::string& clip) const {
    const std::vector<std::string> clips = played();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }

  bool anErrorMentions(const std::string& part) const {
    const std::vector<std::string> found = errors();
    return std::any_of(found.begin(), found.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
};

}  // namespace cc::test
