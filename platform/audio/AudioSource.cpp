/*
 * Tracks playback by the clock: play() notes the unscaled start time and gets a voice, and
 * isPlaying() and time() are worked out from that start, the clip's length and the loop flag.
 * Nothing here clears playing_ when a clip runs out; stop() does that, and play() and setClip() go
 * through it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cc {

namespace {
// The unscaled clock is a sum of frame times; a clip must not run a frame
// longer than it lasts because of a rounding error.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
  c.field("volume", &AudioSource::volume_)
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::playOnAwake_)
      .property("clip", &AudioSource::clipName)
      .property("isPlaying", &AudioSource::isPlaying)
      .property("time", &AudioSource::time)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop);
}

void AudioSource::setClip(ClipPtr clip) {
  // Setting the same clip again lets it play on.
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!isPlaying()) return;
  if (Audio* audio = world().findSystem<Audio>()) audio->setVoiceVolume(voice_, volume_);
}

void AudioSource::play() {
  if (!clip_) {
    reportMissing("clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    log().error("AudioSource on '" + gameObject().name() +
                "' can't play: it is disabled or its object is inactive");
    return;
  }
  stop();
  Audio& audio = world().system<Audio>();
  playing_ = true;
  startedAt_ = world().time().unscaledTime();
  voice_ = audio.startSourceVoice(*this);
}

void AudioSource::stop() {
  // Still true after a clip has run out, so its voice is stopped here as well.
  if (!playing_) return;
  playing_ = false;
  if (Audio* audio = world().findSystem<Audio>()) audio->stopVoice(voice_);
  voice_ = 0;
}

double AudioSource::secondsPlayed() const {
  return world().time().unscaledTime() - startedAt_;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  // With a 2 s clip, 1.9999999995 s played already counts as finished.
  return loop_ || secondsPlayed() < clip_->length() - kTimeTolerance;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0.0;
  const double played = secondsPlayed();
  // A loop wraps: 7.5 s into a 3 s clip gives 1.5. A zero length skips fmod, which would return
  // NaN.
  if (!loop_ || clip_->length() <= 0.0) return played;
  return std::fmod(played, clip_->length());
}

void AudioSource::onEnable() {
  // Checks the clip first because play() would log an error without one.
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
  stop();
}

}  // namespace cc
