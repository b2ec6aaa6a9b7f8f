#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace cc {

using VoiceId = uint64_t;

// What a voice is started with.
struct VoiceStart {
  float volume = 1.0f;
  bool loop = false;
  // Where it sounds from, in world space (the source's object, or the point
  // of a one-shot).
  glm::vec3 position{0.0f};
};

// Makes the audio model audible: a window front end plugs one into the Audio
// subsystem. The model tells it every voice that starts, changes volume and
// stops (also when a clip has played to its end), and never asks it
// anything back, so a run sounds and records the same with or without one.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void startVoice(VoiceId voice, const AudioClip& clip, const VoiceStart& start) = 0;
  virtual void stopVoice(VoiceId voice) = 0;
  virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
};

}  // namespace cc
