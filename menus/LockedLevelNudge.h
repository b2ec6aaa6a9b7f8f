#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;

// A tap on a level still locked is refused ("Locked"); on its own that
// changes nothing on the screen and the tile seems dead. This shakes the
// tile's lock and shows for a moment which level opens it. Only its own
// widgets move: the refusal itself stays LoadCurrentLevel's.
class LockedLevelNudge : public Component {
  CC_COMPONENT(LockedLevelNudge)
 public:
  static void describe(ClassBuilder<LockedLevelNudge>& c);

  static constexpr double kShakeSeconds = 0.45;
  static constexpr double kNoteSeconds = 2.0;
  static constexpr float kShakePixels = 12.0f;

  int level = 1;
  Ref<GameObject> lock;
  // "Finish level N to open it", under the tile.
  Ref<GameObject> note;

  void onTap() override;
  void update() override;

  bool shaking() const { return shakeLeft_ > 0.0; }

 private:
  bool locked() const;

  double shakeLeft_ = 0.0;
  double noteLeft_ = 0.0;
};

}  // namespace cc
