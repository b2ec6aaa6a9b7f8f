/*
 * Keeps a list of sounding voices and mirrors it to the backend when there is one. One-shots and
 * sources both start through startVoice, which hands out the id and records the sound; the caller
 * then adds the voice to the list. From there frameUpdate decides each frame which voices are
 * over, by time for one-shots and by the source's own state for the rest.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"

namespace cc {

namespace {
// Absorbs rounding in summed frame times, which could otherwise keep a one-shot alive one frame
// too long.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

std::string PlayRecord::text() const {
  return "frame " + std::to_string(frame) + ": " + clip + " from " + source + " at volume " +
         formatNumber(volume);
}

Audio::~Audio() {
  if (!backend_) return;
  for (const Voice& voice : voices_) backend_->stopVoice(voice.id);
}

void Audio::playClipAtPoint(const ClipPtr& clip, const glm::vec3& position, float volume) {
  if (!clip) return;
  VoiceStart start;
  start.volume = std::clamp(volume, 0.0f, 1.0f);
  start.position = position;
  const VoiceId id = startVoice(*clip, start, std::string(kOneShot));
  // A 0.5 s clip started at unscaled time 10 is over in the first update at 10.5 or later.
  voices_.push_back(
      {id, true, nullptr, world().time().unscaledTime() + clip->length(), start.volume});
}

// The source must have a clip, as it is dereferenced unchecked.
VoiceId Audio::startSourceVoice(AudioSource& source) {
  VoiceStart start;
  start.volume = source.volume();
  start.loop = source.loop();
  start.position = source.transform().position();
  const VoiceId id = startVoice(*source.clip(), start, source.gameObject().name());
  voices_.push_back({id, false, &source, 0.0, start.volume});
  return id;
}

VoiceId Audio::startVoice(const AudioClip& clip, const VoiceStart& start, std::string sourceName) {
  const VoiceId id = nextVoice_++;
  played_.push_back(
      {clip.name(), std::move(sourceName), start.volume, world().time().frameCount()});
  if (backend_) backend_->startVoice(id, clip, start);
  return id;
}

void Audio::stopVoice(VoiceId voice) {
  auto found = std::find_if(voices_.begin(), voices_.end(),
                            [voice](const Voice& v) { return v.id == voice; });
  // An id that already ended is ignored, so the backend gets one stop per voice.
  if (found == voices_.end()) return;
  voices_.erase(found);
  if (backend_) backend_->stopVoice(voice);
}

void Audio::setVoiceVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_) {
    if (v.id != voice || v.volume == volume) continue;
    v.volume = volume;
    if (backend_) backend_->setVoiceVolume(voice, volume);
  }
}

bool Audio::voiceIsOver(const Voice& voice) const {
  if (voice.oneShot) return voice.endsAt <= world().time().unscaledTime() + kTimeTolerance;
  const AudioSource* source = voice.source.get();
  // A source that has moved on to a newer voice no longer keeps this one alive.
  return !source || source->voice_ != voice.id || !source->isPlaying();
}

void Audio::frameUpdate() {
  // Ids are gathered first because stopVoice erases from voices_, which would invalidate the loop
  // over it.
  std::vector<VoiceId> over;
  for (Voice& voice : voices_) {
    if (voiceIsOver(voice)) {
      over.push_back(voice.id);
      continue;
    }
    // Scripts may write a source's volume directly.
    if (const AudioSource* source = voice.source.get()) {
      const float volume = source->volume();
      if (volume != voice.volume) {
        voice.volume = volume;
        if (backend_) backend_->setVoiceVolume(voice.id, volume);
      }
    }
  }
  for (VoiceId voice : over) stopVoice(voice);
}

}  // namespace cc
