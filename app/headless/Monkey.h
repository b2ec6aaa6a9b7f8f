#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/CommandLine.h"
#include "platform/core/Random.h"

namespace cc {

class Button;
class GameObject;
class HeadlessServices;
class Slider;

// Random but plausible hands on the game: on whatever screen is up it clicks a button,
// drags a slider, taps a tappable object, presses the back key or waits, choosing among
// what takes input right now (found by walking the scene, so a new popup's close button is
// played like any other). It stops at the first fault it can see: an error line in the log,
// or a soft lock (a screen it can't leave).
class Monkey {
 public:
  // Told every action and every new screen, as lines that make sense on their own.
  using Reporter = std::function<void(const std::string&)>;

  struct Outcome {
    bool faultFound = false;
    std::string fault;
    double gameSeconds = 0.0;
    long long actions = 0;
    int launches = 1;
    std::set<std::string> screens;
    // Error lines of the known fault the monkey was told to play past.
    long long knownFaults = 0;
  };

  // After this much game time on one screen the monkey tries to leave it, going through
  // every input in turn; a screen it can't leave in kLeavingSeconds more is a soft lock.
  static constexpr double kSoftLockSeconds = 60.0;
  static constexpr double kLeavingSeconds = 120.0;
  // How long the monkey lets the driver ride before it tries to leave.
  static constexpr double kDrivenRideSeconds = 240.0;

  // An error line holding `allowed` (when not empty) is counted, not a fault.
  Monkey(App& app, HeadlessServices& services, uint64_t seed, std::string allowed,
         Reporter onAction);

  // Plays from the first scene for `seconds` of game time, or to the first fault. A game
  // that quits (the exit popup) is started again, as the player would.
  Outcome play(double seconds);
  // Fed the game's log: an error line is a fault.
  void noticeLogLine(const Log::Line& line);

 private:
  struct Candidates;

  void act();
  Candidates lookAround(World& world) const;
  template <class T, class ObjectOf>
  T choose(const std::vector<T>& list, ObjectOf objectOf);
  bool driverIsDriving();
  void actToLeave(World& world, const Candidates& on);
  template <class T, class ObjectOf>
  T leastTried(const std::vector<T>& list, ObjectOf objectOf);
  void clickButton(Button& button);
  void dragSlider(Slider& slider);
  void tapObject(World& world, GameObject& object);
  void pressBack(World& world);
  // Frames for `seconds` of game time; false once a fault is found or the game quits.
  bool runFor(double seconds);
  void noticeScreen();
  void checkForSoftLock();
  void report(const std::string& what);
  void fail(const std::string& why);

  App& app_;
  HeadlessServices& services_;
  Random random_;
  std::string allowed_;
  Reporter onAction_;
  Outcome outcome_;
  std::string screen_;
  uint64_t screenBuild_ = 0;
  double lastScreenChange_ = 0.0;
  // Set once a screen has lasted kSoftLockSeconds.
  bool tryingToLeave_ = false;
  unsigned leaveTurn_ = 0;
  double leavingSince_ = 0.0;
  // What the monkey last clicked or tapped, and what (by name) has quit the game so far.
  std::string lastTouched_;
  std::set<std::string> quitters_;
  // How often each object (by id) was acted on since the screen came up.
  std::map<uint64_t, int> triedHere_;
};

// `coaster --headless --monkey SECONDS [--seed N]`: plays in a child process so that a crash
// or a sanitizer report is caught as well, then prints a summary, or the fault, the seed,
// the last actions and the game's last log lines (and, with COASTER_MONKEY_DUMP set in the
// environment, the scene). Returns the exit status.
int runMonkey(const Options& options, AppSettings settings, std::ostream& out, std::ostream& err);

}  // namespace cc
