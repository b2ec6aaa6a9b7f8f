#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;

// The pieces that break off a car when it is wrecked: a few panels and trim
// in the car's colours, a wheel and a seat cushion, thrown off with the car's
// velocity and a spread of their own. They tumble onto the ground and off
// the track's supports, meet nothing else, and are cleared away after
// `lifetime` seconds.
//
// The spread comes from a generator of the car's own, seeded from its name,
// so a crash repeats exactly and the game's random source is left alone.
class WreckDebris : public Component {
  CC_COMPONENT(WreckDebris)
 public:
  static void describe(ClassBuilder<WreckDebris>& c);

  // Colours of the car's models, in the order of the car's model objects
  // (see CurrentCoasterCart); the one shown is the one used.
  std::vector<glm::vec3> bodyColors;
  std::vector<glm::vec3> trimColors;
  float lifetime = 8.0f;

  // Once per car: later calls do nothing.
  void breakOff();
  bool hasBrokenOff() const { return brokenOff_; }
  int pieceCount() const;

  void update() override;

 private:
  struct Look {
    glm::vec3 body;
    glm::vec3 trim;
  };
  Look look() const;
  void throwPiece(int index, const Look& colours, const glm::vec3& carVelocity);
  void clearAway();

  Random spread_;
  std::vector<Ref<GameObject>> pieces_;
  bool brokenOff_ = false;
  double brokeAt_ = 0.0;
};

}  // namespace cc
