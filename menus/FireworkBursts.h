#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Image;

// The fireworks over Level Complete: each burst's sparks fly out from its
// centre, fade and start again, one burst after another, in real time (the
// screen's clock may stand still). Only its own sparks move.
class FireworkBursts : public Component {
  CC_COMPONENT(FireworkBursts)
 public:
  static void describe(ClassBuilder<FireworkBursts>& c);

  static constexpr double kBurstSeconds = 1.6;
  // How far a spark flies, in reference pixels.
  static constexpr float kReach = 110.0f;

  // The sparks, burst by burst, each group of `sparksPerBurst` round one
  // centre (the sparks' own objects sit at their centre).
  std::vector<Ref<Image>> sparks;
  int sparksPerBurst = 10;

  void update() override;

  double phaseOf(size_t burst) const;

 private:
  double clock_ = 0.0;
};

}  // namespace cc
