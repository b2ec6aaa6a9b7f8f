// Commands and expectations about the simulated outside clients, added to the
// script language as any module's are (see ScriptLanguage.h):
//   dialog accept|cancel           answers the outside dialog that shows
//   services consented yes|no      whether the game-services account has agreed
//                                  to sign in on this device (replaces what
//                                  earlier runs left; set it before a launch)
//   native fail "METHOD"           that method of the web-view activity fails
//                                  from now on, in this run
//   expect dialog signin|fblogin|fbshare|none
//   expect screen leaderboard|achievements|store|webview|none
//                                  the outside screen on top
//   expect native "METHOD" ["ARG" ...]
//                                  the web-view activity was called with the
//                                  method (and exactly these arguments, when
//                                  given) since the last call this matched

#include <memory>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "platform/core/World.h"
#include "platform/social/ServicesAccount.h"
#include "platform/social/SocialClients.h"

namespace cc {

namespace {

constexpr const char* kNoRun = "no run yet (launch first)";
// The key of the run's cursor into the web-view calls. All `expect native` checks use this one
// key, so they move through the calls together.
constexpr const char* kNativeCursor = "native";
// How many of the calls since the cursor a failed `expect native` shows.
constexpr size_t kRecentCallsShown = 6;

// Null until there is a world, which the steps and checks below report as kNoRun. They ask anew
// each time they run instead of keeping the pointer, since they are built while the script is
// parsed, before any launch.
SocialClients* clientsOf(ScenarioContext& context) {
  World* world = context.world();
  return world ? &world->system<SocialClients>() : nullptr;
}

// ---------------------------------------------------------------- dialogs

class AnswerDialog : public CustomStep {
 public:
  explicit AnswerDialog(bool accept) : accept_(accept) {}
  StepOutcome perform(ScenarioContext& context) const override {
    SocialClients* clients = clientsOf(context);
    if (!clients) return StepOutcome::failed(kNoRun);
    OutsideUi& outside = clients->outside();
    // Both calls tell whether there was a dialog to answer; answering none is a failure, so a
    // script can't pass over a dialog that never came up.
    const bool answered = accept_ ? outside.accept() : outside.cancel();
    if (!answered) return StepOutcome::failed("no dialog is showing");
    return StepOutcome::done();
  }

 private:
  bool accept_;
};

// The answer is checked while parsing, so a misspelt one is reported as a bad line and the step
// has to carry just a bool.
Action parseDialog(ScriptWords& words) {
  const std::string answer = words.bare("accept or cancel");
  if (answer != "accept" && answer != "cancel") {
    failLine("expected accept or cancel, got '" + answer + "'");
  }
  words.end();
  return step::Custom{std::make_shared<AnswerDialog>(answer == "accept")};
}

class DialogShowing : public CustomExpectation {
 public:
  explicit DialogShowing(OutsideDialog wanted) : wanted_(wanted) {}
  CheckResult check(ScenarioContext& context) const override {
    SocialClients* clients = clientsOf(context);
    if (!clients) return {false, kNoRun};
    const OutsideDialog showing = clients->outside().dialog();
    // The text tells what was seen whether or not it matched; the result is decided by the
    // comparison alone.
    return {showing == wanted_, "saw " + std::string(nameOf(showing))};
  }

 private:
  OutsideDialog wanted_;
};

// Takes one bare name and turns it into the enumeration value here, so that the check itself
// compares values and not text.
Expectation parseDialogShowing(ScriptWords& words) {
  const std::string name = words.bare("the dialog (signin, fblogin, fbshare or none)");
  const std::optional<OutsideDialog> dialog = dialogNamed(name);
  if (!dialog) failLine("no dialog named '" + name + "' (signin, fblogin, fbshare or none)");
  words.end();
  return expect::Custom{std::make_shared<DialogShowing>(*dialog)};
}

// ---------------------------------------------------------------- screens

class ScreenShowing : public CustomExpectation {
 public:
  explicit ScreenShowing(OutsideScreen wanted) : wanted_(wanted) {}
  CheckResult check(ScenarioContext& context) const override {
    SocialClients* clients = clientsOf(context);
    if (!clients) return {false, kNoRun};
    const OutsideScreen showing = clients->outside().screen();
    // Looks at the one screen that screen() gives, so the check tells nothing about others that
    // may lie beneath it.
    return {showing == wanted_, "saw " + std::string(nameOf(showing))};
  }

 private:
  OutsideScreen wanted_;
};

Expectation parseScreenShowing(ScriptWords& words) {
  const std::string name = words.bare("the screen");
  const std::optional<OutsideScreen> screen = screenNamed(name);
  if (!screen) {
    // The names are written out by hand, here and in the syntax notes at the top, so a new screen
    // has to be added in both places.
    failLine("no screen named '" + name + "' (leaderboard, achievements, store, webview or none)");
  }
  words.end();
  return expect::Custom{std::make_shared<ScreenShowing>(*screen)};
}

// ---------------------------------------------------------------- game-services consent

class SetConsent : public CustomStep {
 public:
  explicit SetConsent(bool consented) : consented_(consented) {}
  StepOutcome perform(ScenarioContext& context) const override {
    // A run's client keeps the account it read; it writes the file itself.
    if (SocialClients* clients = clientsOf(context)) {
      clients->simulatedGameServices().setConsented(consented_);
      return StepOutcome::done();
    }
    // With no run there is no client to ask, so the account's file is changed directly, and a
    // launch that follows can read the new answer.
    const std::filesystem::path path = context.app().servicesAccountPath();
    if (path.empty()) return StepOutcome::failed("the game-services account has no file to keep");
    std::string trouble;
    // The account reports trouble through this callback instead of a return value. The lambda
    // writes to `trouble` by reference, so the string is declared first and outlives the account;
    // a later report replaces an earlier one.
    ServicesAccount account(path, [&trouble](const std::string& line) { trouble = line; });
    account.setConsented(consented_);
    if (!trouble.empty()) return StepOutcome::failed(trouble);
    return StepOutcome::done();
  }

 private:
  bool consented_;
};

// The word consented has to be there although there is no other choice, so `services yes` is a bad
// line.
Action parseServices(ScriptWords& words) {
  words.keyword("consented");
  const std::string answer = words.bare("yes or no");
  if (answer != "yes" && answer != "no") failLine("expected yes or no, got '" + answer + "'");
  words.end();
  return step::Custom{std::make_shared<SetConsent>(answer == "yes")};
}

// ---------------------------------------------------------------- the web-view activity

std::string callText(const SimulatedAndroid::Call& call) {
  std::string text = inQuotes(call.method);
  for (const std::string& argument : call.arguments) text += " " + inQuotes(argument);
  return call.failed ? text + " (failed)" : text;
}

class NativeCalled : public CustomExpectation {
 public:
  NativeCalled(std::string method, std::optional<std::vector<std::string>> arguments)
      : method_(std::move(method)), arguments_(std::move(arguments)) {}

  // Searches forward from the cursor and, on a match, puts the cursor just past it. With the calls
  // A, B, A, expecting B moves the cursor from 0 to 2, expecting A then finds the last call and
  // moves it to 3, and expecting B again fails. Calls jumped over on the way to a match can't be
  // matched later, so expectations have to follow the order of the calls.
  CheckResult check(ScenarioContext& context) const override {
    SocialClients* clients = clientsOf(context);
    if (!clients) return {false, kNoRun};
    const std::vector<SimulatedAndroid::Call>& calls = clients->simulatedAndroid().calls();
    // A reference into the context, so that the assignments below are kept for the next check.
    size_t& cursor = context.runCursor(kNativeCursor);
    // Keeps the cursor within the list; callsSince() subtracts it from the size, and an unsigned
    // result below zero would wrap round.
    cursor = std::min(cursor, calls.size());
    for (size_t i = cursor; i < calls.size(); ++i) {
      if (!matches(calls[i])) continue;
      cursor = i + 1;
      return {true, {}};
    }
    // The cursor stays where it was, so a later check looks at the same calls again together with
    // any new ones.
    return {false, "not called" + callsSince(calls, cursor)};
  }

 private:
  // Given arguments must agree in number, order and text. A call that failed counts as a call too,
  // since `failed` isn't looked at.
  bool matches(const SimulatedAndroid::Call& call) const {
    return call.method == method_ && (!arguments_ || call.arguments == *arguments_);
  }
  static std::string callsSince(const std::vector<SimulatedAndroid::Call>& calls, size_t cursor) {
    const size_t since = calls.size() - cursor;
    if (since == 0) return "; no call since the last one matched";
    // With 10 calls and the cursor at 2, 8 are new and the last 6 are shown, from index 4; with
    // the cursor at 8, both new ones are.
    const size_t first = calls.size() - std::min(since, kRecentCallsShown);
    std::string shown = "; the last calls: ";
    for (size_t i = first; i < calls.size(); ++i) {
      shown += (i > first ? ", " : "") + callText(calls[i]);
    }
    return shown;
  }

  std::string method_;
  // Empty means that any arguments will do, which is not the same as a list with no items.
  std::optional<std::vector<std::string>> arguments_;
};

Expectation parseNativeCalled(ScriptWords& words) {
  std::string method = words.text("the method's name");
  // Created with the first argument word, so a line with just the method leaves it empty and
  // accepts any arguments. The words are kept as text, which makes 5 and "5" the same argument.
  std::optional<std::vector<std::string>> arguments;
  // Runs to the end of the line, so there is nothing left for words.end() to refuse.
  while (!words.atEnd()) {
    if (!arguments) arguments.emplace();
    arguments->push_back(words.text("an argument"));
  }
  return expect::Custom{std::make_shared<NativeCalled>(std::move(method), std::move(arguments))};
}

class FailNative : public CustomStep {
 public:
  explicit FailNative(std::string method) : method_(std::move(method)) {}
  StepOutcome perform(ScenarioContext& context) const override {
    SocialClients* clients = clientsOf(context);
    if (!clients) return StepOutcome::failed(kNoRun);
    // Acts on the clients of the present run, so the step has to come after the launch, and calls
    // made before it are not affected.
    clients->simulatedAndroid().failFromNow(method_);
    return StepOutcome::done();
  }

 private:
  std::string method_;
};

Action parseNative(ScriptWords& words) {
  words.keyword("fail");
  // Unlike the keyword before it, the name may be written bare or in quotes.
  std::string method = words.text("the method's name");
  words.end();
  return step::Custom{std::make_shared<FailNative>(std::move(method))};
}

}  // namespace

// Has to run on a language before scripts that use these words are parsed with it. The names
// dialog and native are each added twice, once as a command and once as an expectation, with a
// parser of their own for each use.
void addSocialCommands(ScriptLanguage& language) {
  language.addCommand("dialog", parseDialog);
  language.addCommand("services", parseServices);
  language.addCommand("native", parseNative);
  language.addExpectation("dialog", parseDialogShowing);
  language.addExpectation("screen", parseScreenShowing);
  language.addExpectation("native", parseNativeCalled);
}

}  // namespace cc
