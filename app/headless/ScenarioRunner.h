#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "app/headless/Script.h"

namespace cc {

class App;
class HeadlessServices;
class World;

struct ScenarioResult {
  int passed = 0;
  int failed = 0;
  bool allHeld() const { return failed == 0; }
};

// "N passed, N failed": the last line a scenario prints.
std::string summaryLine(const ScenarioResult& result);

// Plays a parsed scenario against an App whose services are `services`.
//
// Commands run one after the other, between frames:
//   store clear | store set KEY int N | store set KEY string "S"
//   network none|carrier|lan       what HeadlessServices reports from now on
//   fps N                          frame rate of later frames
//   launch [SCENE]                 a new run (App::launch); the quit request is
//                                  forgotten, the store, log and opened links kept
//   advance SECONDS                round(SECONDS * fps) frames of 1/fps s
//   frames N                       N frames
//   until EXPECTATION within SECONDS
//                                  frames until the expectation holds (checked
//                                  before each frame), at most SECONDS' worth;
//                                  "until expect scene Menu within 2" reads too
//   tap OBJECT | click OBJECT | slider OBJECT VALUE | back
//                                  queues the input and runs exactly one frame,
//                                  whose input phase delivers it; a click or drag
//                                  the widget refuses is a failed step
//   call [OBJECT/]Class.Operation [ARG]
//                                  calls at once, between frames
//   set Class.field VALUE          static fields too, with or without an instance
//   expect ...                     see Script.h; each counts as passed or failed
//   dump store | dump log | dump scene
//   autopilot on|off               App::setAutopilot
//
// OBJECT is an object's name, looked up among active objects as the game's
// find does (`expect active` and `call OBJECT/...` also see inactive ones), or
// Class.field naming a field that refers to an object, whatever its state.
// Class is the first component of that class in the scene or among the
// persistent objects, active or not; static fields need no instance.
//
// Frames stop early once the game has quit. A step that can't be carried
// out (an object that isn't there, a call the class doesn't have, a value
// that doesn't fit) counts as a failed expectation and the script goes on.
// Failures print as "FILE:LINE: COMMAND: what was seen"; dumps print where
// they stand in the script.
class ScenarioRunner {
 public:
  ScenarioRunner(App& app, HeadlessServices& services, std::ostream& out);

  // Echo each command before it runs (--verbose).
  void setEchoCommands(bool echo) { echoCommands_ = echo; }

  // Plays the commands; the summary line is left to the caller.
  ScenarioResult run(const Script& script);

 private:
  struct Outcome;

  Outcome perform(const step::StoreClear&);
  Outcome perform(const step::StoreSetInt& step);
  Outcome perform(const step::StoreSetString& step);
  Outcome perform(const step::Network& step);
  Outcome perform(const step::Fps& step);
  Outcome perform(const step::Launch& step);
  Outcome perform(const step::Advance& step);
  Outcome perform(const step::Frames& step);
  Outcome perform(const step::Until& step);
  Outcome perform(const step::Tap& step);
  Outcome perform(const step::Click& step);
  Outcome perform(const step::Slide& step);
  Outcome perform(const step::Back&);
  Outcome perform(const step::Call& step);
  Outcome perform(const step::Set& step);
  Outcome perform(const step::Expect& step);
  Outcome perform(const step::DumpStore&);
  Outcome perform(const step::DumpLog&);
  Outcome perform(const step::DumpScene&);
  Outcome perform(const step::Autopilot& step);

  // Whether the expectation holds now, and if not what was seen instead.
  struct Check {
    bool held = false;
    std::string detail;
  };
  Check check(const Expectation& expectation);
  Check check(const expect::Scene& e);
  Check check(const expect::LogLine& e);
  Check check(const expect::NoLogLine& e);
  Check check(const expect::StoreValue& e);
  Check check(const expect::StoreAbsent& e);
  Check check(const expect::Active& e);
  Check check(const expect::Field& e);
  Check check(const expect::Text& e);
  Check check(const expect::TimeScale& e);
  Check check(const expect::Playing& e);
  Check check(const expect::Url& e);
  Check check(const expect::Quit&);

  // Runs up to `count` frames; fewer once the game has quit. Returns how many ran.
  long long runFrames(long long count);
  long long framesFor(double seconds) const;
  bool gameHasQuit() const;
  // A widget input delivered by one frame; see perform(Click).
  template <class Widget, class Act>
  Outcome deliverToWidget(const ObjectName& name, const char* widgetName, const char* refusal,
                          Act act);
  std::string dumpHeader(const char* what) const;

  App& app_;
  HeadlessServices& services_;
  std::ostream& out_;
  bool echoCommands_ = false;
  // Where the next `expect log` starts looking: just past the last line one matched.
  size_t logCursor_ = 0;
  // The command being run, for dump headers.
  const Script* script_ = nullptr;
  const Command* command_ = nullptr;
};

}  // namespace cc
