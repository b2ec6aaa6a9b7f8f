#pragma once

#include "platform/core/Component.h"

namespace cc {

// Put on a screen that shows the more-games tile (the level-complete
// screen): the tile opens with the screen and closes when the screen goes.
// The tile itself lives on the framework's persistent object, so without
// this it would stay over the next screen.
class LCMoreGamesOpener : public Component {
  CC_COMPONENT(LCMoreGamesOpener)
 public:
  static void describe(ClassBuilder<LCMoreGamesOpener>& c);

  void start() override;
  void onDestroy() override;
};

}  // namespace cc
