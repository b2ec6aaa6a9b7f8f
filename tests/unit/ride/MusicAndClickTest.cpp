/*
 * Checks two users of the stored sound switch: the menu music check, which plays or silences the
 * AudioSource on its own object, and the click helper, which sounds a button click and runs a
 * named operation a moment later. In the store 0 means on and 1 means off. The click tests record
 * what reaches the sound device through a backend of their own and read the world's clock to see
 * when the screen acted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "ride/ClickSound.h"
#include "ride/MusicBgCheck.h"
#include "state/SceneNames.h"
#include "tests/unit/ride/RideAudioFixture.h"

namespace cc::test {
namespace {

using test::PrintTo;

// writeKey separates a key that was never stored from one stored as 0; both must count as sound
// on.
struct MusicCase {
  const char* name;
  bool writeKey;
  int soundKey;
  const char* logLine;
  bool playing;
};

class MusicBgCheckTest : public SoundRun, public ::testing::WithParamInterface<MusicCase> {};

// The menu music as the scene sets it up: it starts by itself on waking.
TEST_P(MusicBgCheckTest, FollowsTheSoundSwitchWhenTheSceneOpens) {
  const MusicCase& c = GetParam();
  if (c.writeKey) store().setInt("soundKey", c.soundKey);
  // The source is already set to play on waking, so in the "off" cases the check has to stop it,
  // not just leave it alone.
  AudioSource& music = source("MenuSoundBg", "menuMusic", true);
  music.gameObject().addComponent<MusicBgCheck>();
  frames(1);

  EXPECT_EQ(lines(), (std::vector<std::string>{c.logLine}));
  EXPECT_EQ(music.isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    SoundKeys, MusicBgCheckTest,
    ::testing::Values(MusicCase{"never_written", false, 0, "current Sound Key0", true},
                      MusicCase{"on", true, 0, "current Sound Key0", true},
                      MusicCase{"off", true, 1, "current Sound Key1", false},
                      MusicCase{"unknown_value_is_off", true, 7, "current Sound Key7", false}),
    CaseName());

TEST_F(SoundRun, MusicThatWaitsForItsCheckIsStartedByIt) {
  AudioSource& music = source("MenuSoundBg", "menuMusic", false);
  music.gameObject().addComponent<MusicBgCheck>();
  frames(1);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundRun, MusicCheckWithoutASourceSaysSo) {
  world().createObject("MenuSoundBg").addComponent<MusicBgCheck>();
  frames(1);
  EXPECT_TRUE(anErrorMentions("AudioSource"));
}

// A screen with one button that leads elsewhere.
class ClickScreen : public Component {
  CC_COMPONENT(ClickScreen)
 public:
  // click::playThen is given the operation as the string "GoOn", so it has to be registered here
  // under that name.
  static void describe(ClassBuilder<ClickScreen>& c) { c.op("GoOn", &ClickScreen::GoOn); }
  void start() override { clip = click::loadClip(world()); }
  void Press() { click::playThen(*this, clip, "GoOn"); }
  void GoOn() { wentOnAt = world().time().time(); }

  ClipPtr clip;
  // Negative means not yet acted, since the world's time starts at zero.
  double wentOnAt = -1.0;
};

// Where the sound device was told each voice sounds from.
class PositionBackend : public AudioBackend {
 public:
  void startVoice(VoiceId, const AudioClip&, const VoiceStart& start) override {
    positions.push_back(start.position);
  }
  void stopVoice(VoiceId) override {}
  void setVoiceVolume(VoiceId, float) override {}
  std::vector<glm::vec3> positions;
};

class ClickTest : public SoundRun {
 public:
  // A power of two, so the summed frame times are exact and can be compared with ==.
  static constexpr double kFrame = 1.0 / 16.0;

  // The single frame runs the screen's start(), which loads the clip, and leaves the clock at 1/16
  // s, from which pressAndWait counts.
  ClickTest() {
    audio().setBackend(&backend);
    GameObject& camera = world().createObject("Main Camera");
    camera.setTag(tags::kMainCamera);
    camera.transform().setPosition({1.0f, 2.0f, -3.0f});
    screen_ = world().createObject("Menu").addComponent<ClickScreen>();
    frames(1, kFrame);
  }
  // The backend is a member of this class and dies before the base that holds the world, so Audio
  // must let go of it here.
  ~ClickTest() override { audio().setBackend(nullptr); }
  ClickScreen& screen() { return *screen_; }

  // Pressed at 1/16 s: the action is due at 0.3625 s, so it must wait past the
  // frame at 0.3125 s and come with the one at 0.375 s.
  void pressAndWait() {
    screen().Press();
    frames(4, kFrame);
    EXPECT_LT(screen().wentOnAt, 0.0) << "acted before the click could be heard";
    frames(1, kFrame);
    EXPECT_EQ(screen().wentOnAt, 0.375);
  }

  PositionBackend backend;

 private:
  ClickScreen* screen_ = nullptr;
};

TEST_F(ClickTest, WithTheSoundOnTheClickSoundsAtTheCameraThenTheScreenActs) {
  pressAndWait();
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_EQ(audio().played()[0].clip, "buttonSound");
  EXPECT_EQ(audio().played()[0].source, Audio::kOneShot);
  ASSERT_EQ(backend.positions.size(), 1u);
  EXPECT_EQ(backend.positions[0], glm::vec3(1.0f, 2.0f, -3.0f));
  EXPECT_TRUE(errors().empty());
}

TEST_F(ClickTest, WithTheSoundOffTheScreenActsAfterTheSameDelayInSilence) {
  // Set after start() has run: the switch is looked at when the button is pressed, not when the
  // clip is loaded.
  soundOff();
  pressAndWait();
  EXPECT_TRUE(played().empty());
}

TEST_F(ClickTest, WithoutTheCameraTheClickIsMissingButTheScreenStillActs) {
  world().destroy(*world().findWithTag(tags::kMainCamera));
  pressAndWait();
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(anErrorMentions(tags::kMainCamera));
}

TEST_F(ClickTest, WithoutTheClipResourceTheClickIsSilentWithoutAnError) {
  // Replaces the clip that start() loaded. The delayed action must not depend on having one.
  screen().clip = nullptr;
  pressAndWait();
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace cc::test
