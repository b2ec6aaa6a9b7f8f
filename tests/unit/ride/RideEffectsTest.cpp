/*
 * Checks that AllSounds plays its sources by index, obeys the sound switch and reports entries it
 * cannot play. The fixture fills the list before the first frame; that frame runs the component's
 * start, which publishes it as the shared instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/ride/RideAudioFixture.h"

namespace cc::test {
namespace {

// The four effects the track triggers play, in their indexed order.
class RideEffectsTest : public SoundRun {
 public:
  // The order of the clips fixes the indexes: whoosh 0, rattle 1, clatter 2, crash 3.
  RideEffectsTest() {
    GameObject& holder = world().createObject("AllSounds");
    sounds_ = holder.addComponent<AllSounds>();
    for (const char* clip : {"whoosh", "rattle", "clatter", "crash"}) {
      sounds_->allSounds.push_back(&source(std::string(clip) + "Source", clip));
    }
  }
  AllSounds& sounds() { return *sounds_; }

 private:
  AllSounds* sounds_ = nullptr;
};

TEST_F(RideEffectsTest, StartingMakesItTheLevelsEffects) {
  // Adding the component is not enough; the instance is set only once a frame has run.
  EXPECT_EQ(AllSounds::_instance.get(), nullptr);
  frames(1);
  EXPECT_EQ(AllSounds::_instance.get(), &sounds());
}

TEST_F(RideEffectsTest, WithTheSoundKeyNeverWrittenEveryEffectPlays) {
  frames(1);
  for (int i = 0; i < 4; ++i) AllSounds::_instance.get()->PlayClip(i);
  EXPECT_EQ(played(), (std::vector<std::string>{"whoosh", "rattle", "clatter", "crash"}));
}

TEST_F(RideEffectsTest, WithTheSoundOffNoEffectPlays) {
  soundOff();
  frames(1);
  for (int i = 0; i < 4; ++i) sounds().PlayClip(i);
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(RideEffectsTest, AnEffectPlayedAgainStartsFromItsBeginning) {
  frames(1);
  sounds().PlayClip(0);
  frames(30);
  AudioSource& whoosh = *sounds().allSounds[0].get();
  // Makes sure the clip has really advanced, otherwise the zero below would prove nothing.
  ASSERT_GT(whoosh.time(), 0.4);
  sounds().PlayClip(0);
  EXPECT_EQ(whoosh.time(), 0.0);
  EXPECT_EQ(timesPlayed("whoosh"), 2);
}

TEST_F(RideEffectsTest, IndexesOutsideTheListPlayNothingAndSaySo) {
  frames(1);
  // One below the first index, one past the last, and one far outside.
  for (int indx : {-1, 4, 1000}) {
    sounds().PlayClip(indx);
    EXPECT_TRUE(anErrorMentions("allSounds[" + std::to_string(indx) + "]")) << indx;
  }
  EXPECT_TRUE(played().empty());
}

TEST_F(RideEffectsTest, AnEmptyEntryIsNamed) {
  sounds().allSounds[2] = nullptr;
  frames(1);
  sounds().PlayClip(2);
  // The next entry still plays, so one empty slot does not spoil the rest.
  sounds().PlayClip(3);
  EXPECT_TRUE(anErrorMentions("allSounds[2]"));
  EXPECT_EQ(played(), (std::vector<std::string>{"crash"}));
}

}  // namespace
}  // namespace cc::test
