#pragma once

#include <algorithm>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace cc {

// A sound placed on a scene object. It plays its clip from the start on
// play(), and by itself whenever it becomes enabled on an active object when
// playOnAwake is set (a ride's background sound starts when the scene
// activates its object). It stops on stop(), when it is disabled, its object
// deactivated or destroyed, and, unless it loops, when the clip's length has
// passed in unscaled time: sounds run on while the game is paused.
class AudioSource : public Component {
  CC_COMPONENT(AudioSource)

 public:
  static void describe(ClassBuilder<AudioSource>& c);

  const ClipPtr& clip() const { return clip_; }
  // A new clip stops the one playing.
  void setClip(ClipPtr clip);
  std::string clipName() const { return clip_ ? clip_->name() : std::string(); }
  // 0..1; a script may write any number, it reads back clamped. A playing
  // voice follows changes.
  float volume() const { return std::clamp(volume_, 0.0f, 1.0f); }
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // From the start, also when it is playing already. Playing needs a clip and
  // an enabled source on an active object; otherwise the log says why and
  // nothing plays.
  void play();
  void stop();
  bool isPlaying() const;
  // Seconds into the clip; 0 when not playing.
  double time() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Audio;

  double secondsPlayed() const;

  ClipPtr clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;
  double startedAt_ = 0.0;
  VoiceId voice_ = 0;
};

}  // namespace cc
