#pragma once

#include <SDL2/SDL_audio.h>

#include <map>
#include <string>

#include "app/window/audio/Mixer.h"
#include "platform/audio/AudioBackend.h"

namespace cc {

// The game's sounds through the default SDL audio device, each clip made by
// the synthesizer from its name the first time it plays. Without a device the
// backend stays silent and the game plays on.
class SdlAudio : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False (with the reason) when no device could be opened.
  bool open(std::string& reason);
  bool isOpen() const { return device_ != 0; }

  void startVoice(VoiceId voice, const AudioClip& clip, const VoiceStart& start) override;
  void stopVoice(VoiceId voice) override;
  void setVoiceVolume(VoiceId voice, float volume) override;
  // Silences everything (an ad over the game) and brings it back.
  void setMuted(bool muted);

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  Samples samplesFor(const AudioClip& clip);

  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_{kSampleRate};
  std::map<std::string, Samples> clips_;
  bool muted_ = false;
};

}  // namespace cc
