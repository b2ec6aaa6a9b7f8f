#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace cc {

using Samples = std::shared_ptr<const std::vector<float>>;

// Adds up the sounding voices into the output: each plays its samples at its
// volume (changes glide over a few milliseconds so they never click), loops
// or ends when its samples run out. Not thread-safe: the audio device's
// callback and the game take turns through the device lock.
class Mixer {
 public:
  // How loud the whole mix is unless set otherwise.
  static constexpr float kMasterVolume = 0.8f;

  explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}

  void start(VoiceId voice, Samples samples, float volume, bool loop);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  void setMasterVolume(float volume) { master_ = volume; }

  // Writes `frames` stereo frames (left, right interleaved).
  void mix(float* stereo, int frames);

  size_t voiceCount() const { return voices_.size(); }
  bool isPlaying(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;
    Samples samples;
    size_t position = 0;
    float volume = 1.0f;
    float gain = 0.0f;  // what is heard now, gliding to volume
    bool loop = false;
  };

  int sampleRate_;
  float master_ = kMasterVolume;
  std::vector<Voice> voices_;
};

}  // namespace cc
