#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;

// The other cart's board stands over the track in the world, too far off
// for words on it to read; while it is down in view (the ride held for it)
// this shows the words on the screen: what the board warns about and what
// to press. It only shows and hides its own caption.
class OtherCartWarning : public Component {
  CC_COMPONENT(OtherCartWarning)
 public:
  static void describe(ClassBuilder<OtherCartWarning>& c);

  // The board (the controller's `aiHelpPopUp`) and the caption it brings.
  Ref<GameObject> board;
  Ref<GameObject> caption;

  void update() override;

 private:
  bool boardInView() const;
};

}  // namespace cc
