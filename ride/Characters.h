#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class Animator;
class GameObject;

// A person in a level scene. Station passengers wait on the platform until
// the player's cart stops at the station, then climb aboard, walk to their
// seat inside the cart and ride along, cheering on the climbs and drops the
// track marks for them. Other people just stroll in place.
class Characters : public Component {
  CC_COMPONENT(Characters)
 public:
  static void describe(ClassBuilder<Characters>& c);

  Ref<GameObject> target;
  bool isWalking = false;
  bool isEntered = false;
  float speed = 1.0f;
  std::string currentTargetPos;
  Ref<Animator> anim;
  bool isStationCharacter = false;
  std::string currentCart;
  float currentYpos = 0.0f;
  int idleRandom = 0;

  void start() override;
  void update() override;
  void onTriggerEnter(GameObject& other) override;

  void ActivateStationCharacters();

 private:
  void walkTowardsSeat(float frameTime);
  void settleInSeat(float frameTime);
  void sitDownIfAtSeat(const std::string& volume);
  void playRideAnimation(const std::string& volume);
  void pickIdleVariant();
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void freezeBody();

  ReportOnce missingTarget_;
};

}  // namespace cc
