#pragma once

#include "platform/core/Component.h"

namespace cc {

// Background music that obeys the sound switch as its scene opens.
class MusicBgCheck : public Component {
  CC_COMPONENT(MusicBgCheck)
 public:
  static void describe(ClassBuilder<MusicBgCheck>& c);

  void start() override;
};

}  // namespace cc
