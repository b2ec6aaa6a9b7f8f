/*
 * Checks timed sound playback by reading three traces: the state of a source, the list of play
 * records, and the calls sent to a backend. The fixture puts two clips of known length in the
 * library and builds sources on objects that are switched on last. The tests then step the world
 * by fixed frames and compare playing time, live voice count and recorded text with exact values.
 * Errors are read back from the log, so a refused play and a silently ignored one can be told
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// Ten of these cover the 1.0 s ride clip, and three outlast the 0.25 s button clip.
constexpr double kFrame = 0.1;

// Stands in for the window's sound device: what it was told, in order.
class RecordingBackend : public AudioBackend {
 public:
  // Writes "start <voice> <clip> <volume>", with " loop" added for a looping voice, so one string
  // comparison covers all the start settings.
  void startVoice(VoiceId voice, const AudioClip& clip, const VoiceStart& start) override {
    calls.push_back("start " + std::to_string(voice) + " " + clip.name() + " " +
                    formatNumber(start.volume) + (start.loop ? " loop" : ""));
  }
  void stopVoice(VoiceId voice) override { calls.push_back("stop " + std::to_string(voice)); }
  void setVoiceVolume(VoiceId voice, float volume) override {
    calls.push_back("volume " + std::to_string(voice) + " " + formatNumber(volume));
  }
  std::vector<std::string> calls;
};

class AudioTest : public test::WorldTest {
 protected:
  AudioTest() {
    audio.library().add("buttonSound", 0.25);
    audio.library().add("rideStart", 1.0);
  }

  // A source on an inactive object, so that its settings are in place before
  // it wakes, as a scene builds it.
  AudioSource& sourceOn(const std::string& name, bool playOnAwake = false) {
    GameObject& object = world().createObject(name);
    // With the object already active, play-on-awake would be judged before the clip and the flag
    // are set below.
    object.setActive(false);
    auto* source = object.addComponent<AudioSource>();
    source->setClip(audio.loadClip("rideStart"));
    source->setPlayOnAwake(playOnAwake);
    object.setActive(true);
    return *source;
  }

  std::vector<std::string> record() const {
    std::vector<std::string> lines;
    for (const PlayRecord& entry : audio.played()) lines.push_back(entry.text());
    return lines;
  }

  Audio& audio = world().system<Audio>();
};

TEST_F(AudioTest, LibraryLoadsClipsByName) {
  ASSERT_NE(audio.loadClip("buttonSound"), nullptr);
  EXPECT_EQ(audio.loadClip("buttonSound")->length(), 0.25);
  EXPECT_EQ(audio.loadClip("missingSound"), nullptr);
  EXPECT_EQ(audio.library().names(), (std::vector<std::string>{"buttonSound", "rideStart"}));
}

TEST_F(AudioTest, SourcePlaysForTheClipsLengthInUnscaledTime) {
  AudioSource& source = sourceOn("RcStartSound");
  EXPECT_FALSE(source.isPlaying());
  source.play();
  world().time().setTimeScale(0.0f);  // a pause doesn't hold sounds
  frames(5, kFrame);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
  // Ten frames reach exactly the clip's length, which must count as finished. Summing 0.1 ten
  // times in double gives slightly less than 1.0, so an exact comparison on such a sum would leave
  // the source still playing.
  frames(5, kFrame);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, LoopingSourceRunsOnUntilStopped) {
  AudioSource& source = sourceOn("BgSoundObj");
  source.setLoop(true);
  source.play();
  frames(25, kFrame);
  EXPECT_TRUE(source.isPlaying());
  // 25 frames are 2.5 s, two full passes of the 1.0 s clip plus 0.5 s, so the reported time wraps
  // instead of growing.
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
  AudioSource& source = sourceOn("AllSounds");
  source.play();
  frames(8, kFrame);
  // The second play comes 0.8 s in. Without a restart the clip would end at 1.0 s, and after 1.6 s
  // nothing would be playing.
  source.play();
  frames(8, kFrame);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.8, 1e-9);
  EXPECT_EQ(audio.played().size(), 2u);
}

TEST_F(AudioTest, DisablingOrDeactivatingStopsTheSource) {
  AudioSource& source = sourceOn("StartingStationSound");
  source.setLoop(true);
  source.play();
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // Needed before the next play, because a disabled source refuses it.
  source.setEnabled(true);
  source.play();
  source.gameObject().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectIsActivated) {
  AudioSource& ride = sourceOn("RcStartSound", true);
  EXPECT_TRUE(ride.isPlaying());
  frames(3, kFrame);
  // The ride is 0.3 s in here. Toggling its object starts it again from zero and leaves a second
  // record, stamped frame 3.
  ride.gameObject().setActive(false);
  ride.gameObject().setActive(true);
  EXPECT_TRUE(ride.isPlaying());
  EXPECT_EQ(ride.time(), 0.0);

  AudioSource& quiet = sourceOn("Quiet", false);
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(record(),
            (std::vector<std::string>{"frame 0: rideStart from RcStartSound at volume 1",
                                      "frame 3: rideStart from RcStartSound at volume 1"}));
}

TEST_F(AudioTest, MisusedSourceLogsAndPlaysNothing) {
  AudioSource& source = sourceOn("AllSounds");
  source.setEnabled(false);
  source.play();
  source.setEnabled(true);
  // The source is enabled again first, so that this second play gets as far as the clip check and
  // logs the other error.
  source.setClip(nullptr);
  source.play();
  EXPECT_TRUE(audio.played().empty());
  EXPECT_EQ(errors(),
            (std::vector<std::string>{
                "AudioSource on 'AllSounds' can't play: it is disabled or its object is inactive",
                "AudioSource on 'AllSounds': missing clip"}));
}

TEST_F(AudioTest, OneShotsAreRecordedAndAMissingClipIsSilent) {
  frames(2, kFrame);
  audio.playClipAtPoint(audio.loadClip("buttonSound"), {0.0f, 1.0f, -10.0f}, 0.7f);
  // A null clip here leaves no record, voice or error, unlike a source without a clip, which logs
  // one.
  audio.playClipAtPoint(audio.loadClip("missingSound"), {0.0f, 0.0f, 0.0f});
  // A volume of 3 is recorded as 1, the upper limit.
  audio.playClipAtPoint(audio.loadClip("buttonSound"), {0.0f, 0.0f, 0.0f}, 3.0f);
  EXPECT_EQ(record(), (std::vector<std::string>{
                          "frame 2: buttonSound from one-shot at volume 0.7",
                          "frame 2: buttonSound from one-shot at volume 1",
                      }));
  EXPECT_EQ(audio.voiceCount(), 2u);
  frames(3, kFrame);
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_TRUE(errors().empty());
}

TEST_F(AudioTest, BackendHearsEveryVoiceStartChangeAndEnd) {
  RecordingBackend backend;
  audio.setBackend(&backend);
  AudioSource& ride = sourceOn("RcStartSound");
  ride.play();
  audio.playClipAtPoint(audio.loadClip("buttonSound"), {0.0f, 0.0f, 0.0f}, 0.5f);
  frames(3, kFrame);  // the click is over
  ride.setVolume(0.25f);
  // Writes the field through the class description, not through setVolume, and the backend must
  // still hear of it. The 0.25 set just before is also expected, although no frame passes between
  // the two writes.
  ride.classInfo().field("volume")->set(&ride, Value::of(0.5));  // a script's write
  frames(7, kFrame);                                             // the ride start sound is over
  AudioSource& background = sourceOn("BgSoundObj");
  background.setLoop(true);
  background.play();
  world().destroy(background.gameObject());
  // The backend is a local and the world outlives the test body, so it is detached before it goes
  // out of scope.
  audio.setBackend(nullptr);

  // Voice numbers count up and aren't reused: the background sound gets 3 although 1 and 2 have
  // ended.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{
                               "start 1 rideStart 1",
                               "start 2 buttonSound 0.5",
                               "stop 2",
                               "volume 1 0.25",
                               "volume 1 0.5",
                               "stop 1",
                               "start 3 rideStart 1 loop",
                               "stop 3",
                           }));
}

}  // namespace
}  // namespace cc
