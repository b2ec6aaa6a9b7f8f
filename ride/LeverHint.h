#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;
class Rigidbody;
class Slider;

// The speed is set only when the lever moves, so after a station stop (or
// the switch lesson) the train stands with the lever still up and the lever
// looks dead. When the ride may go on (the HUD is up, time runs, nothing is
// paused) and the train has stood for a moment with the lever up, this makes
// the lever pulse and shows a hint to move it; both go as soon as the train
// moves. It only shows and hides its own widgets: nothing of the ride reads
// them.
class LeverHint : public Component {
  CC_COMPONENT(LeverHint)
 public:
  static void describe(ClassBuilder<LeverHint>& c);

  // The lever is "up" from here (a fifth of its travel): lower, the player
  // is braking on purpose.
  static constexpr float kLeverUp = 40.0f;
  // Slower than this (m/s) the train stands.
  static constexpr float kStandingSpeed = 0.3f;
  // How long the train must stand before the hint comes (game seconds):
  // long enough that a train just pulling away never shows it.
  static constexpr double kStandingSeconds = 1.0;

  Ref<Slider> lever;
  // Shown with the hint: the words and the glow round the lever.
  Ref<GameObject> hint;
  Ref<GameObject> glow;

  void update() override;

  bool showing() const { return showing_; }

 private:
  bool rideMayGoOn();
  bool trainStands();
  void show(bool shown);
  void pulse();

  Ref<Rigidbody> leadBody_;
  double standing_ = 0.0;
  bool showing_ = false;
};

}  // namespace cc
