#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

class Characters;
class ConfigurableJoint;
class GameManager;
class RailCart;

// On the player's lead cart: turns the invisible trigger volumes along the
// track into ride events, by the exact name of each volume entered: stations
// and parking, the braking and switch lessons, the other cart, camera
// changes, speed checks, coupling strength and the ride's sounds.
class CartTriggerCheck : public Component {
  CC_COMPONENT(CartTriggerCheck)
 public:
  static void describe(ClassBuilder<CartTriggerCheck>& c);

  // Taken once when the scene starts; objects woken later are not in them.
  std::vector<Ref<RailCart>> allCarts;
  std::vector<Ref<Characters>> allCharacters;
  std::vector<Ref<GameObject>> allStationCharacters;
  std::vector<Ref<ConfigurableJoint>> allJoints;

  void start() override;
  void update() override;
  void onTriggerEnter(GameObject& other) override;

 private:
  using Effect = void (CartTriggerCheck::*)(GameObject& volume);
  struct Row {
    std::string_view name;
    Effect effect;
  };
  static const std::array<Row, 20>& triggerTable();

  void startBrakingLesson(GameObject& volume);
  void park(GameObject& volume);
  void stopAtStation(GameObject& volume);
  void startSwitchLesson(GameObject& volume);
  void stopOnCrossedTrack(GameObject& volume);
  void derail(GameObject& volume);
  void wakeOtherCartWithHelp(GameObject& volume);
  void wakeOtherCart(GameObject& volume);
  void allowSwitching(GameObject& volume);
  void forbidSwitching(GameObject& volume);
  void checkSpeed(GameObject& volume);
  template <int Preset>
  void switchCamera(GameObject& volume);
  void setCouplingStrength(GameObject& volume);
  void playClimbSound(GameObject& volume);
  void playDropSound(GameObject& volume);
  void playCalmSound(GameObject& volume);

  void crash();
  void throwPassengersOut();
  void releaseCartsFromRails();
  void stopUnderLeadCart();
  void playRideSound(int index);
  void setSwitching(bool allowed);
  GameManager* controller();

  // A derailed train that comes to rest off the rails.
  bool releasedCartsAtRest() const;
  void endRideAtRest();

  bool derailed_ = false;
  double restSeconds_ = 0.0;
};

}  // namespace cc
