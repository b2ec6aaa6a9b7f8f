#pragma once

#include <string_view>
#include <vector>

namespace cc {

// The kinds of sound the game's clips are made as.
enum class SoundKind {
  Click,
  StationAmbience,
  RideStart,
  RideRumble,
  Climb,
  Drop,
  Crash,
  Impact,
  Music,
  Chime
};

// What a clip sounds like, from words in its resource name ("buttonSound" is
// a click, "menuMusic" music, "rideRumble" the rumble...). Names that say
// nothing known get a soft chime.
SoundKind soundKindOf(std::string_view clipName);

// The clip's samples (mono, -1..1) made by a small synthesizer: tones, noise
// and envelopes. Looping kinds (ambience, rumble, music) join their end to
// their start without a click. The same name and length always give the same
// samples.
std::vector<float> synthesizeClip(std::string_view clipName, double seconds, int sampleRate);

}  // namespace cc
