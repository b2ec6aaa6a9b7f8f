#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace cc {

// Put on a screen that shows the more-games tile (the level-complete
// screen): the tile opens with the screen, or, when the more-games entries
// are not known yet (a screen opened straight after the launch), once the
// tiles have their pictures; it closes when the screen goes. The tile itself lives on the
// framework's persistent object, so without this it would stay over the
// next screen.
class LCMoreGamesOpener : public Component {
  CC_COMPONENT(LCMoreGamesOpener)
 public:
  static void describe(ClassBuilder<LCMoreGamesOpener>& c);

  void start() override;
  void onDestroy() override;

 private:
  Routine openWhenKnown();
};

}  // namespace cc
