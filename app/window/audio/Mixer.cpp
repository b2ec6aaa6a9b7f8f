/*
 * Keeps a list of sounding voices and adds them into stereo buffers. start, stop and setVolume
 * edit that list between calls to mix, which moves each voice forward and drops the finished ones.
 */
#include "app/window/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace cc {

// An id has at most one voice, so the old one goes first, even when the new samples turn out to be
// empty. Empty samples must stay out: a looping voice would read past their end in mix.
void Mixer::start(VoiceId voice, Samples samples, float volume, bool loop) {
  stop(voice);
  if (!samples || samples->empty()) return;
  const float level = std::clamp(volume, 0.0f, 1.0f);
  // A new sound starts at its volume at once; only changes glide.
  voices_.push_back({voice, std::move(samples), 0, level, level, loop});
}

void Mixer::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::setVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

bool Mixer::isPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::mix(float* stereo, int frames) {
  std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
  // About 5 ms to follow a volume change.
  const float glide = 1.0f - std::exp(-1.0f / (0.005f * static_cast<float>(sampleRate_)));
  for (Voice& v : voices_) {
    const std::vector<float>& samples = *v.samples;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= samples.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      // Each frame closes the same share of the gap: at 48000 Hz, 240 frames cover about 63
      // percent of it.
      v.gain += (v.volume - v.gain) * glide;
      const float s = samples[v.position++] * v.gain;
      stereo[2 * i] += s;
      stereo[2 * i + 1] += s;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
  // A gentle limiter: loud moments round off instead of clipping.
  for (int i = 0; i < frames * 2; ++i) stereo[i] = std::tanh(stereo[i] * master_);
}

}  // namespace cc
