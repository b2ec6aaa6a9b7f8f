/*
 * Holds the table that maps a line's first word to its parser, and lets steps run frames of the
 * game. The shared table is built on first use and handed out as const. Parsing takes the name off
 * the words, finds its entry and passes the remaining words to that entry's parser. Steps played
 * later reach the app and services through the context, whose frame loop stops once either of them
 * reports a quit.
 */
#include "app/headless/ScriptLanguage.h"

#include <cmath>

#include "app/headless/App.h"
#include "platform/services/HeadlessServices.h"

namespace cc {

namespace {

// Null when the name is missing. The result points into the vector, so it must not be kept across
// a later add, which may move the entries.
template <class Entry>
const Entry* named(const std::vector<Entry>& entries, std::string_view name) {
  for (const Entry& entry : entries) {
    if (entry.first == name) return &entry;
  }
  return nullptr;
}

template <class Entry>
std::string namesOf(const std::vector<Entry>& entries) {
  std::string names;
  for (const Entry& entry : entries) names += (names.empty() ? "" : ", ") + entry.first;
  return names;
}

}  // namespace

// ---------------------------------------------------------------- the context

World* ScenarioContext::world() {
  return app_.world();
}

// Rounds to the nearest frame: at 60 fps, 0.51 s is 30.6 frames and gives 31, while 0.005 s gives
// 0.
long long ScenarioContext::framesFor(double seconds) const {
  return std::llround(seconds * app_.fps());
}

bool ScenarioContext::gameHasQuit() const {
  return services_.quitRequested() || app_.quitRequested();
}

long long ScenarioContext::runFrames(long long count) {
  long long ran = 0;
  // The quit is tested before each frame, so the frame in which the game quits still counts.
  while (ran < count && !gameHasQuit()) {
    app_.frame();
    ++ran;
  }
  return ran;
}

// ---------------------------------------------------------------- the table

const ScriptLanguage& ScriptLanguage::standard() {
  static const ScriptLanguage language = [] {
    ScriptLanguage built;
    addRunnerCommands(built);
    addEngineCommands(built);
    addAdCommands(built);
    addSocialCommands(built);
    addWebCommands(built);
    // Each module of commands adds itself here, from its own file.
    return built;
  }();
  return language;
}

bool ScriptLanguage::addCommand(std::string name, CommandParser parser) {
  if (named(commands_, name)) return false;
  commands_.emplace_back(std::move(name), std::move(parser));
  return true;
}

bool ScriptLanguage::addExpectation(std::string kind, ExpectationParser parser) {
  if (named(expectations_, kind)) return false;
  expectations_.emplace_back(std::move(kind), std::move(parser));
  return true;
}

Action ScriptLanguage::parseCommand(ScriptWords& words) const {
  const std::string name = words.bare("the command");
  const auto* entry = named(commands_, name);
  if (!entry) failLine("unknown command '" + name + "'");
  Action action = entry->second(words);
  words.end();
  return action;
}

Expectation ScriptLanguage::parseExpectation(ScriptWords& words) const {
  const std::string kind = words.bare("what to expect");
  const auto* entry = named(expectations_, kind);
  if (!entry) failLine("unknown expectation '" + kind + "' (" + namesOf(expectations_) + ")");
  Expectation expectation = entry->second(words);
  words.end();
  return expectation;
}

}  // namespace cc
