#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "app/headless/Script.h"
#include "app/headless/ScriptLanguage.h"
#include "platform/core/Input.h"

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
//   seed N                         the seed of the runs launched from now on
//                                  (the current run keeps its own)
//   launch [SCENE]                 a new run (App::launch); the quit request is
//                                  forgotten, the store, log and opened links kept;
//                                  a SCENE other than the start scene finds the
//                                  ad framework's object as after a launch that
//                                  has reached the menu (counted, no gift page)
//   advance SECONDS                round(SECONDS * fps) frames of 1/fps s
//   frames N                       N frames
//   timescale X                    the game clock's speed from the next frame
//                                  on (0 stops it), as the game sets it
//   until EXPECTATION within SECONDS
//                                  frames until the expectation holds (checked
//                                  before each frame), at most SECONDS' worth;
//                                  "until expect scene Menu within 2" reads too
//   tap OBJECT | click OBJECT | slider OBJECT VALUE | back
//                                  queues the input and runs exactly one frame,
//                                  whose input phase delivers it; a click or drag
//                                  the widget refuses is a failed step
//   call [OBJECT/]Class.Operation [ARG...]
//                                  calls at once, between frames, with one word
//                                  for each parameter of the operation
//   set [OBJECT/]Class.field VALUE static fields too, with or without an instance
//   expect EXPECTATION             counts as passed or failed
//   dump store | dump log | dump scene
//   autopilot on|off               App::setAutopilot
//   ads NETWORK KIND ready|empty   whether that simulated network can fill that
//                                  kind from now on (NETWORK admob, ironsource
//                                  or vendor; KIND interstitial, video or
//                                  banner); by default every one is ready and
//                                  a requested load completes in the next frame
//   ads vendor unsupported         the vendor's network says the device is not
//                                  supported (read at a launch: say it before)
//   ad finish|close|skip|fail      ends the full-screen ad showing now: finish =
//                                  watched to the end (a video pays, then
//                                  closes), close = closed by the player (a
//                                  video before its reward), skip and fail =
//                                  the vendor's Skipped and Failed; a failed
//                                  step when no ad shows
//
// Expectations (for expect and until):
//   scene NAME                     the scene loaded now
//   log "LINE" | no-log "LINE"     a log line written since the last one that
//                                  an `expect log` matched (which moves past it)
//   store KEY VALUE | store KEY absent
//                                  a bare number means an int, else a string
//   active OBJECT true|false       active in the hierarchy (inactive objects too)
//   enabled OBJECT/Class true|false
//                                  that component of the object is enabled
//   exists OBJECT true|false       a live object of that name, active or not
//   field [OBJECT/]Class.field VALUE
//   text OBJECT "TEXT"             the Text widget's text
//   playing OBJECT true|false      its AudioSource is playing
//   sound "CLIP" | no-sound "CLIP" a clip started (a source or a one-shot) since
//                                  the last one an `expect sound` matched in
//                                  this run (which moves past it)
//   animation OBJECT "STATE"       the Animator's state (on the object or a
//                                  child): the trigger it consumed last, or idle
//   position OBJECT X Y Z [within D]
//   local-position OBJECT X Y Z [within D]
//                                  world or local position, metres, within D
//                                  (0.001 unless given) on each axis
//   rotation OBJECT X Y Z [within DEGREES]
//                                  world rotation as Transform::eulerAngles
//                                  gives it, each angle modulo 360, within 0.01
//                                  degrees unless given
//   scale OBJECT X Y Z [within D]  the local scale, within 0.001 unless given
//   parent OBJECT NAME|none        the object's parent, or none for a root
//   loads SCENE N                  times the scene was built since the launch
//                                  (the run's first scene counts)
//   timescale X                    the game clock's speed
//   url "LINK"                     a link the game opened
//   quit | no-quit                 the run has (not) asked to quit
//   ad NETWORK interstitial|video | ad none
//                                  the full-screen ad showing now
//   banner standard|medium|none    the banner showing now (the medium one when
//                                  both are)
//   toast "TEXT"                   a toast with exactly that text was shown
//                                  since the last one an `expect toast` matched
//                                  (which moves past it), in this run or before
//
// OBJECT is an object's name, quoted when it has spaces ("Main Camera", also
// "Main Camera"/SmoothFollow), looked up among active objects as the game's
// find does (`expect active`, `enabled`, `exists`, `animation`, `parent`, the
// poses and everything written OBJECT/Class also see inactive ones), or Class.field
// naming a field that refers to an object, whatever its state. Class alone is
// the first component of that class in the scene or among the persistent
// objects, active or not; static fields need no instance.
//
// Values are written as ScriptValues.h says: numbers (also inf and -inf),
// true/false, "strings", objects by name or null, enumerations by name or
// number, lists as [1, 2, 3] or ["a", "b"].
//
// Frames stop early once the game has quit. A step that can't be carried
// out (an object that isn't there, a call the class doesn't have, a value
// that doesn't fit) counts as a failed expectation and the script goes on.
// Failures print as "FILE:LINE: COMMAND: what was seen"; dumps print where
// they stand in the script.
//
// `call` takes an argument for each parameter, enumerations by name:
//   call AdManager.RunActions LC 3 1500
//   call AdManager.ShowRewardVideo 500 Coins
//   call AdManager.AddCoinsWithDelay 2 50 Rating
//
// Modules add their own commands and expectations to the language; see
// ScriptLanguage.h. seed, timescale (the command), sound, no-sound, animation
// and loads are such a module's, in EngineCommands.cpp; ads, ad (the command
// and the expectation), banner and toast are the ad networks' module's, in
// AdCommands.cpp; dialog, services, native and the expectations dialog,
// screen and native are the outside clients' module's, in SocialCommands.cpp;
// config-host, web serve, web fail, request and no-request (the scripted
// network) in WebCommands.cpp.
class ScenarioRunner {
 public:
  ScenarioRunner(App& app, HeadlessServices& services, std::ostream& out);

  // Echo each command before it runs (--verbose).
  void setEchoCommands(bool echo) { echoCommands_ = echo; }

  // Plays the commands; the summary line is left to the caller.
  ScenarioResult run(const Script& script);

 private:
  using Outcome = StepOutcome;
  using Check = CheckResult;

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
  Outcome perform(const step::Custom& step);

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
  Check check(const expect::NoQuit&);
  Check check(const expect::Enabled& e);
  Check check(const expect::Pose& e);
  Check check(const expect::Parent& e);
  Check check(const expect::Exists& e);
  Check check(const expect::Custom& e);

  long long runFrames(long long count) { return context_.runFrames(count); }
  long long framesFor(double seconds) const { return context_.framesFor(seconds); }
  bool gameHasQuit() const { return context_.gameHasQuit(); }
  // A widget input delivered by one frame, told to the input's witness as
  // `heardAs` on the widget's object; see perform(Click).
  template <class Widget, class Act>
  Outcome deliverToWidget(const ObjectName& name, const char* widgetName, const char* refusal,
                          const InputEvent& heardAs, Act act);
  std::string dumpHeader(const char* what) const;

  App& app_;
  HeadlessServices& services_;
  std::ostream& out_;
  ScenarioContext context_;
  bool echoCommands_ = false;
  // Where the next `expect log` starts looking: just past the last line one matched.
  size_t logCursor_ = 0;
  // The command being run, for dump headers.
  const Script* script_ = nullptr;
  const Command* command_ = nullptr;
};

}  // namespace cc
