#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace cc {

class AudioSource;

// One sound that started playing, for headless tests and scenarios.
struct PlayRecord {
  std::string clip;
  // The source's object, or "one-shot".
  std::string source;
  float volume = 1.0f;
  uint64_t frame = 0;

  // "frame 12: buttonSound from one-shot at volume 1"
  std::string text() const;
};

// The game's audio (World::system<Audio>()): the clip library, one-shot
// sounds, and the voices of every playing source. Every sound that starts is
// recorded; a plugged-in backend makes them audible. Without one, nothing is
// heard and everything behaves and records the same.
class Audio : public Subsystem {
 public:
  static constexpr std::string_view kOneShot = "one-shot";

  explicit Audio(World& world) : Subsystem(world) {}
  ~Audio() override;

  AudioLibrary& library() { return library_; }
  const AudioLibrary& library() const { return library_; }
  ClipPtr loadClip(std::string_view name) const { return library_.loadClip(name); }

  // Plays the clip once at a point of the world, volume clamped to 0..1. A
  // null clip (a missing resource) plays nothing.
  void playClipAtPoint(const ClipPtr& clip, const glm::vec3& position, float volume = 1.0f);

  const std::vector<PlayRecord>& played() const { return played_; }
  void clearRecord() { played_.clear(); }
  // Voices sounding now: playing sources and one-shots not yet over.
  size_t voiceCount() const { return voices_.size(); }

  // The backend must outlive the world, or be unplugged (null) first. Voices
  // already sounding when it is plugged in stay silent.
  void setBackend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* backend() const { return backend_; }

  // Ends the voices whose clip is over and passes volume changes on.
  void frameUpdate() override;

 private:
  friend class AudioSource;

  struct Voice {
    VoiceId id = 0;
    bool oneShot = false;
    Ref<AudioSource> source;
    double endsAt = 0.0;  // one-shots, in unscaled time
    float volume = 1.0f;
  };

  VoiceId startSourceVoice(AudioSource& source);
  VoiceId startVoice(const AudioClip& clip, const VoiceStart& start, std::string sourceName);
  void stopVoice(VoiceId voice);
  void setVoiceVolume(VoiceId voice, float volume);
  bool voiceIsOver(const Voice& voice) const;

  AudioLibrary library_;
  std::vector<PlayRecord> played_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  AudioBackend* backend_ = nullptr;
};

}  // namespace cc
