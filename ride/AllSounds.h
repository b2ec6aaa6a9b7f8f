#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace cc {

class AudioSource;

// The ride's effect sounds (the whoosh of a climb, the rattle of a drop, the
// crash), played by index from the track triggers.
class AllSounds : public Component {
  CC_COMPONENT(AllSounds)
 public:
  static void describe(ClassBuilder<AllSounds>& c);

  std::vector<Ref<AudioSource>> allSounds;
  static inline Ref<AllSounds> _instance;

  void start() override;

  // From the beginning, and only while the sound is switched on.
  void PlayClip(int indx);
};

}  // namespace cc
