#include "level/Timer.h"

#include <string>

#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/ui/Text.h"
#include "state/FailureCause.h"

namespace cc {

namespace {
constexpr double kTickSeconds = 1.0;
constexpr float kSecondsPerMinute = 60.0f;
}  // namespace

void Timer::describe(ClassBuilder<Timer>& c) {
  c.field("timerTxt", &Timer::timerTxt)
      .field("Minutes", &Timer::Minutes)
      .field("Seconds", &Timer::Seconds)
      .op("StartTime", &Timer::StartTime)
      .op("CountDown", &Timer::CountDown)
      .op("MinusSeconds", &Timer::MinusSeconds)
      .op("MinusMinute", &Timer::MinusMinute)
      .op("StopTimer", &Timer::StopTimer);
}

void Timer::StartTime() {
  invokeRepeating("CountDown", 0.0, kTickSeconds);
}

// Once the clock has gone past 0:00 it rests at -1 minute and 60 seconds:
// later ticks change nothing, so the time is up only once. A clock that
// starts at 0:00 goes there on its first tick and never expires.
void Timer::CountDown() {
  if (Seconds <= 0.0f) {
    Minutes -= 1.0f;
    Seconds = kSecondsPerMinute;
  }
  if (Minutes >= 0.0f) MinusSeconds();
  if (Minutes <= 0.0f && Seconds <= 0.0f) timeUp();
}

void Timer::timeUp() {
  GameManager* controller = require(GameManager::_instance, "GameManager._instance");
  if (!controller) return;
  // Running out of time is a failure of its own, not a lost level waiting for
  // the next station.
  controller->isLevelFailed = false;
  LastFailure::note(FailureCause::TimeUp);
  controller->LevelFailed();
  log().info("Time Up");
}

void Timer::MinusSeconds() {
  Seconds -= 1.0f;
  if (Seconds < 10.0f) show(formatNumber(Minutes) + ":0" + formatNumber(Seconds));
  if (Seconds > 9.0f) show(formatNumber(Minutes) + ":" + formatNumber(Seconds));
}

void Timer::MinusMinute() {
  Minutes -= 1.0f;
}

void Timer::StopTimer() {
  Minutes = 0.0f;
  Seconds = 0.0f;
}

void Timer::show(const std::string& text) {
  if (Text* label = require(timerTxt, "timerTxt")) label->setText(text);
}

}  // namespace cc
