// The synthesised clips and the mixer that plays them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "app/window/audio/Mixer.h"
#include "app/window/audio/Synth.h"

namespace cc {
namespace {

constexpr int kRate = 22050;

// Root mean square of the clip. The squares add up in double, so long clips lose little to
// rounding, and an empty clip gives 0 instead of dividing by zero.
float loudness(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

TEST(Synth, ClipNamesPickTheirSound) {
  struct Case {
    const char* name;
    SoundKind kind;
  };
  // Several names may lead to one kind, and a name that fits none falls to Chime.
  // StartingStationSound and RcStartSound both contain "Start" yet need different kinds, so a
  // match on that word alone would fail here.
  const Case cases[] = {
      {"buttonSound", SoundKind::Click},
      {"menuMusic", SoundKind::Music},
      {"StartingStationSound", SoundKind::StationAmbience},
      {"rideStart", SoundKind::RideStart},
      {"RcStartSound", SoundKind::RideStart},
      {"rideRumble", SoundKind::RideRumble},
      {"BgSound", SoundKind::RideRumble},
      {"chainClimb", SoundKind::Climb},
      {"bigDrop", SoundKind::Drop},
      {"cartCrash", SoundKind::Crash},
      {"impact", SoundKind::Impact},
      {"wreckThud", SoundKind::Impact},
      {"somethingElse", SoundKind::Chime},
  };
  for (const Case& c : cases) EXPECT_EQ(soundKindOf(c.name), c.kind) << c.name;
}

TEST(Synth, EveryKindSoundsForItsWholeLengthAndStaysInRange) {
  for (const char* name : {"buttonSound", "menuMusic", "stationAmbience", "rideStart", "rideRumble",
                           "climb", "drop", "crash", "impact", "chime"}) {
    SCOPED_TRACE(name);
    const std::vector<float> samples = synthesizeClip(name, 2.0, kRate);
    // The length follows from seconds times rate: 2 s at 22050 gives 44100 samples.
    EXPECT_EQ(samples.size(), static_cast<size_t>(2 * kRate));
    EXPECT_GT(loudness(samples), 0.005f);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GE(*low, -1.0f);
    EXPECT_LE(*high, 1.0f);
  }
}

TEST(Synth, SameNameGivesTheSameSamples) {
  EXPECT_EQ(synthesizeClip("rideRumble", 1.0, kRate), synthesizeClip("rideRumble", 1.0, kRate));
  // The name shapes the result too: two pieces of music of equal length must not come out alike.
  EXPECT_NE(synthesizeClip("menuMusic", 4.0, kRate), synthesizeClip("levelMusic", 4.0, kRate));
}

TEST(Synth, LoopsJoinWithoutAJumpAndOneShotsEndInSilence) {
  for (const char* name : {"rideRumble", "stationAmbience"}) {
    const std::vector<float> loop = synthesizeClip(name, 3.0, kRate);
    // When a loop wraps, its last sample is followed by its first, so the gap between these two is
    // the step a listener would hear as a click.
    EXPECT_LT(std::abs(loop.back() - loop.front()), 0.2f) << name;
  }
  const std::vector<float> click = synthesizeClip("buttonSound", 0.15, kRate);
  EXPECT_NEAR(click.back(), 0.0f, 1e-3f);
}

// A flat clip makes the mix easy to work out: a voice adds its value times its volume in each
// frame it lasts.
Samples constant(float value, size_t count) {
  return std::make_shared<const std::vector<float>>(count, value);
}

TEST(Mixer, VoicesAddUpAtTheirVolumesAndEndWithTheirSamples) {
  Mixer mixer(kRate);
  mixer.setMasterVolume(1.0f);
  mixer.start(1, constant(0.2f, 100), 1.0f, false);
  mixer.start(2, constant(0.2f, 1000), 0.5f, false);
  // Two floats per frame, left then right, so frame 150 starts at out[300].
  std::vector<float> out(2 * 200);
  mixer.mix(out.data(), 200);
  // The voices add up to 0.2 * 1.0 + 0.2 * 0.5 = 0.3 before tanh bends the sum, which keeps loud
  // mixes within -1 to 1.
  EXPECT_NEAR(out[0], std::tanh(0.3f), 1e-4f);
  EXPECT_NEAR(out[1], out[0], 1e-6f) << "the same on both sides";
  // From frame 100 on just the second voice is left, at 0.2 * 0.5 = 0.1.
  EXPECT_NEAR(out[2 * 150], std::tanh(0.1f), 1e-4f) << "the short voice is over";
  EXPECT_FALSE(mixer.isPlaying(1));
  EXPECT_TRUE(mixer.isPlaying(2));
}

TEST(Mixer, LoopsRepeatUntilStoppedAndVolumeChangesGlide) {
  Mixer mixer(kRate);
  mixer.setMasterVolume(1.0f);
  mixer.start(7, constant(0.5f, 10), 1.0f, true);
  std::vector<float> out(2 * 500);
  mixer.mix(out.data(), 500);
  // Ten samples fill 500 frames only by repeating; played once, the voice would be silent here.
  EXPECT_NEAR(out[2 * 499], std::tanh(0.5f), 1e-4f);
  mixer.setVolume(7, 0.0f);
  mixer.mix(out.data(), 500);
  // The glide happens inside one buffer: 500 frames, about 23 ms, take the voice from audible to
  // nearly silent.
  EXPECT_GT(out[0], out[2 * 499]) << "fades rather than jumps";
  EXPECT_NEAR(out[2 * 499], 0.0f, 0.01f);
  mixer.stop(7);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  mixer.start(8, nullptr, 1.0f, false);
  EXPECT_EQ(mixer.voiceCount(), 0u) << "a clip without samples plays nothing";
}

}  // namespace
}  // namespace cc
