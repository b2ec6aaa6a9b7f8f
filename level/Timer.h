#pragma once

#include <string>

#include "platform/core/Component.h"

namespace cc {

class Text;

// The level's countdown: once a second of game time it takes a second off a
// minutes-and-seconds display and fails the level when it reaches 0:00. It
// runs until the scene is replaced, also after parking or a failure; only a
// stopped clock (time scale 0) holds it.
class Timer : public Component {
  CC_COMPONENT(Timer)
 public:
  static void describe(ClassBuilder<Timer>& c);

  Ref<Text> timerTxt;
  // Start values come from the scene (the race level is set by the level
  // controller).
  float Minutes = 0.0f;
  float Seconds = 0.0f;

  void StartTime();
  void CountDown();
  void MinusSeconds();
  void MinusMinute();
  void StopTimer();

 private:
  void timeUp();
  void show(const std::string& text);
};

}  // namespace cc
