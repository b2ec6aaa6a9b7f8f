#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Text;

// Under a level's tile on the level selection: the level's best completion
// time ("BestTime" + n), or nothing while the level has none.
class BestTimeLabel : public Component {
  CC_COMPONENT(BestTimeLabel)
 public:
  static void describe(ClassBuilder<BestTimeLabel>& c);

  int level = 0;
  Ref<Text> label;

  void start() override;
};

}  // namespace cc
