#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/Script.h"
#include "app/headless/ScriptWords.h"

namespace cc {

class App;
class HeadlessServices;
class World;

// What a step did: nothing to count (a command that ran), or an expectation
// that passed or failed, with what was seen.
struct StepOutcome {
  enum class Kind { Done, Passed, Failed };
  Kind kind = Kind::Done;
  std::string detail;

  static StepOutcome done() { return {}; }
  static StepOutcome passed() { return {Kind::Passed, {}}; }
  static StepOutcome failed(std::string detail) { return {Kind::Failed, std::move(detail)}; }
};

// Whether an expectation holds now, and if not what was seen instead, worded
// for the failure message ("saw ...").
struct CheckResult {
  bool held = false;
  std::string detail;
};

// What a module's commands reach of the scenario being played.
class ScenarioContext {
 public:
  ScenarioContext(App& app, HeadlessServices& services, std::ostream& out)
      : app_(app), services_(services), out_(out) {}

  App& app() { return app_; }
  HeadlessServices& services() { return services_; }
  // The current run; null before the first launch.
  World* world();
  // Where dumps and notes go, between the failure lines.
  std::ostream& out() { return out_; }
  // The folder of the script being played: the files it names lie there.
  const std::filesystem::path& scriptFolder() const { return scriptFolder_; }
  void setScriptFolder(std::filesystem::path folder) { scriptFolder_ = std::move(folder); }

  // Runs up to `count` frames; fewer once the game has quit. Returns how many ran.
  long long runFrames(long long count);
  long long framesFor(double seconds) const;
  bool gameHasQuit() const;

  // Where the next search of a record that lives as long as a run starts (the
  // sounds played, toasts shown...): just past the last entry an expectation
  // matched. Every cursor goes back to 0 when a run is launched.
  size_t& runCursor(const std::string& record) { return runCursors_[record]; }
  void forgetRun() { runCursors_.clear(); }
  // The same for a record that outlives runs (the toasts): kept for the
  // whole script.
  size_t& scriptCursor(const std::string& record) { return scriptCursors_[record]; }

 private:
  App& app_;
  HeadlessServices& services_;
  std::ostream& out_;
  std::filesystem::path scriptFolder_;
  std::map<std::string, size_t> runCursors_;
  std::map<std::string, size_t> scriptCursors_;
};

// A command added by a module: parsed once, performed when its line is reached.
class CustomStep {
 public:
  virtual ~CustomStep() = default;
  virtual StepOutcome perform(ScenarioContext& context) const = 0;
};

// An expectation added by a module; `expect` counts it and `until` waits for it.
class CustomExpectation {
 public:
  virtual ~CustomExpectation() = default;
  virtual CheckResult check(ScenarioContext& context) const = 0;
};

// The commands and expectations a script can use, by their first word. The
// runner's own and every module's are added to one table: a module (the
// simulated ad networks, the web, dialogs) writes its parsers in a file of its
// own and adds them in ScriptLanguage::standard(). A parser reads the words
// after the name from ScriptWords, throws BadLine (failLine) for a bad line,
// and returns the parsed step; a module's steps are step::Custom and
// expect::Custom wrapping its own classes.
class ScriptLanguage {
 public:
  using CommandParser = std::function<Action(ScriptWords&)>;
  using ExpectationParser = std::function<Expectation(ScriptWords&)>;

  // The runner's commands with every module's.
  static const ScriptLanguage& standard();

  // False, and nothing added, when the name is taken already.
  bool addCommand(std::string name, CommandParser parser);
  bool addExpectation(std::string kind, ExpectationParser parser);

  // A whole line's words; throws BadLine.
  Action parseCommand(ScriptWords& words) const;
  Expectation parseExpectation(ScriptWords& words) const;

 private:
  std::vector<std::pair<std::string, CommandParser>> commands_;
  std::vector<std::pair<std::string, ExpectationParser>> expectations_;
};

// The runner's own commands (ScriptParser.cpp) and those about the engine's
// clocks, seeds, sounds, animators and scene loads (EngineCommands.cpp).
void addRunnerCommands(ScriptLanguage& language);
void addEngineCommands(ScriptLanguage& language);
// The simulated ad networks' fill, the player's ending of an ad, what shows
// (AdCommands.cpp).
void addAdCommands(ScriptLanguage& language);
// The simulated outside clients' dialogs, screens and calls (SocialCommands.cpp).
void addSocialCommands(ScriptLanguage& language);
// The scripted network: answers per URL, failures, the requests made
// (WebCommands.cpp).
void addWebCommands(ScriptLanguage& language);

}  // namespace cc
