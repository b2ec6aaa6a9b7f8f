/*
 * Plays the game's clips through an SDL audio device. The game's calls change the mixer under the
 * device lock, while SDL calls fill on its own thread to draw the next buffer from it. Without an
 * open device the voice calls do nothing.
 */
#include "app/window/audio/SdlAudio.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "app/window/audio/Synth.h"

namespace cc {

namespace {

// Holds the device lock for a scope: the callback mixes on its own thread.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::~SdlAudio() {
  // Closing ends the callback before the mixer it uses is destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudio::open(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudio::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The last 0 allows no changes to the format, so SDL converts if need be and fill can count on
  // stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (!device_) {
    reason = SDL_GetError();
    return false;
  }
  // SDL opens devices paused; the callback starts running here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::setMuted(bool muted) {
  if (!device_ || muted == muted_) return;
  muted_ = muted;
  const DeviceLock lock(device_);
  // Only the master volume drops, so voices keep advancing while muted and are heard further on
  // afterwards.
  mixer_.setMasterVolume(muted ? 0.0f : Mixer::kMasterVolume);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  // A stereo frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
  audio.mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

Samples SdlAudio::samplesFor(const AudioClip& clip) {
  // The length is part of the key, in thousandths: 1.5 gives "@1500", so one name at two lengths
  // is made twice.
  const std::string key = clip.name() + "@" + std::to_string(std::lround(clip.length() * 1000.0));
  auto found = clips_.find(key);
  if (found != clips_.end()) return found->second;
  auto made = std::make_shared<const std::vector<float>>(
      synthesizeClip(clip.name(), clip.length(), kSampleRate));
  clips_.emplace(key, made);
  return made;
}

void SdlAudio::startVoice(VoiceId voice, const AudioClip& clip, const VoiceStart& start) {
  if (!device_) return;
  // Made outside the lock: a long clip must not stall the sound.
  Samples samples = samplesFor(clip);
  const DeviceLock lock(device_);
  mixer_.start(voice, std::move(samples), start.volume, start.loop);
}

void SdlAudio::stopVoice(VoiceId voice) {
  if (!device_) return;
  const DeviceLock lock(device_);
  mixer_.stop(voice);
}

void SdlAudio::setVoiceVolume(VoiceId voice, float volume) {
  if (!device_) return;
  const DeviceLock lock(device_);
  mixer_.setVolume(voice, volume);
}

}  // namespace cc
