/*
 * Plays a parsed script against the app, one command at a time, and counts what passed and failed.
 * run sends each command to the perform overload for its step; the Outcome that comes back is
 * tallied, and a failure is printed with the script's file and line. Steps that need a world fail
 * until a launch has made one. Input steps run one frame so that the input arrives before the next
 * command, while field and operation steps act at once. The current script and command are held in
 * members for the length of run, where the dump headers find them.
 */
#include "app/headless/ScenarioRunner.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "app/headless/App.h"
#include "app/headless/SceneDump.h"
#include "app/headless/SceneLookup.h"
#include "app/headless/ScriptValues.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace cc {

namespace {

constexpr const char* kNoRun = "no run yet (launch first)";
constexpr const char* kQuitBeforeInput = "not delivered: the game has quit";

std::string sceneList(const SceneRegistry& scenes) {
  std::string names;
  for (int i = 0; i < scenes.count(); ++i) {
    if (i) names += ", ";
    names += scenes.nameAt(i);
  }
  return names;
}

// An operation described without its parameters takes what its argument
// kind says.
std::vector<ValueType> parametersOf(const OpInfo& op) {
  // An operation that lists no parameters and whose argument kind is None gives an empty list,
  // which perform(step::Call) takes as accepting nothing.
  if (!op.parameters.empty() || op.argument == Value::Kind::None) return op.parameters;
  return {ValueType{op.argument}};
}

std::string parameterList(const std::vector<ValueType>& parameters) {
  std::string list;
  for (const ValueType& type : parameters) list += (list.empty() ? "" : ", ") + describeType(type);
  return list;
}

// "needs a string argument", "needs a PageType (...) argument".
std::string argumentName(const ValueType& type) {
  if (type.kind == Value::Kind::Bool) return "a true or false";
  if (type.kind == Value::Kind::Object) return "an object";
  return describeType(type);
}

std::string argumentCount(size_t count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Why a widget turned the player's input down, in the order a tester would
// look for it.
template <class Widget>
std::string refusalReason(const Widget& widget) {
  // Only the first reason that applies is given. The last one is reached by elimination: the
  // widget has refused, and nothing about the widget or its object explains it.
  if (!widget.interactable()) return "it is not interactable";
  if (!widget.enabled()) return "it is disabled";
  if (!widget.gameObject().activeInHierarchy()) return "its object is inactive";
  return "a canvas group above it takes no input";
}

}  // namespace

std::string summaryLine(const ScenarioResult& result) {
  return std::to_string(result.passed) + " passed, " + std::to_string(result.failed) + " failed";
}

ScenarioRunner::ScenarioRunner(App& app, HeadlessServices& services, std::ostream& out)
    : app_(app), services_(services), out_(out), context_(app, services, out) {}

ScenarioResult ScenarioRunner::run(const Script& script) {
  ScenarioResult result;
  script_ = &script;
  // The folder is taken from the script's own path: tests/ride.txt gives tests, and a bare
  // ride.txt gives an empty path.
  context_.setScriptFolder(std::filesystem::path(script.file).parent_path());
  for (const Command& command : script.commands) {
    command_ = &command;
    // Written before the step runs, so what the step itself prints, such as a dump, appears below
    // its command.
    if (echoCommands_) {
      out_ << "> " << script.file << ':' << command.line << ": " << command.source << '\n';
    }
    const Outcome outcome =
        std::visit([this](const auto& step) { return perform(step); }, command.action);
    if (outcome.kind == Outcome::Kind::Passed) ++result.passed;
    // A failure is counted and printed, but the loop goes on, so one run of a script reports all
    // of its failures.
    if (outcome.kind == Outcome::Kind::Failed) {
      ++result.failed;
      out_ << script.file << ':' << command.line << ": " << command.source << ": " << outcome.detail
           << '\n';
    }
  }
  out_.flush();
  // Both point into the caller's script, which may not outlive this call. Anything that reads
  // them, such as dumpHeader, may only be used while run is going on.
  command_ = nullptr;
  script_ = nullptr;
  return result;
}

// ---------------------------------------------------------------- store, network, launch

ScenarioRunner::Outcome ScenarioRunner::perform(const step::StoreClear&) {
  app_.store().clear();
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::StoreSetInt& step) {
  app_.store().setInt(step.key, step.value);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::StoreSetString& step) {
  app_.store().setString(step.key, step.value);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Network& step) {
  services_.setReachability(step.reachability);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Fps& step) {
  app_.setFps(step.fps);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Launch& step) {
  // The services and the context are reset before the app launches, so the first code of the new
  // run doesn't meet the state of the previous one.
  services_.relaunch();
  context_.forgetRun();
  if (!step.scene) {
    app_.launch();
    return Outcome::done();
  }
  // An unknown scene still starts a run (an empty one), as the game would.
  app_.launch(*step.scene);
  if (app_.scenes().indexOf(*step.scene) < 0) {
    return Outcome::failed("no scene named '" + *step.scene +
                           "' in the build (scenes: " + sceneList(app_.scenes()) + ")");
  }
  return Outcome::done();
}

// ---------------------------------------------------------------- time

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Advance& step) {
  if (!app_.world()) return Outcome::failed(kNoRun);
  // The number of frames that really ran is ignored, so a game that quits on the way doesn't fail
  // this step, unlike the input steps.
  runFrames(framesFor(step.seconds));
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Frames& step) {
  if (!app_.world()) return Outcome::failed(kNoRun);
  runFrames(step.count);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Until& step) {
  if (!app_.world()) return Outcome::failed(kNoRun);
  const long long limit = framesFor(step.seconds);
  long long ran = 0;
  // Checked once before any frame, so something already true costs no time. At 60 frames a second,
  // a limit of 2 seconds allows 120 frames and up to 121 checks.
  Check seen = check(step.expectation);
  while (!seen.held && ran < limit && !gameHasQuit()) {
    app_.frame();
    ++ran;
    // Checking again right after the frame, before the loop looks for a quit, lets an expectation
    // that comes true on the game's last frame still count.
    seen = check(step.expectation);
  }
  if (seen.held) return Outcome::passed();
  const std::string after = "still not so after " +
                            formatNumber(static_cast<double>(ran) / app_.fps()) + " s (" +
                            std::to_string(ran) + " frames)";
  return Outcome::failed(after + (gameHasQuit() ? ", when the game quit" : "") + ": " +
                         seen.detail);
}

// ---------------------------------------------------------------- input

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Tap& step) {
  World* world = app_.world();
  if (!world) return Outcome::failed(kNoRun);
  const ObjectTarget target = findObject(*world, step.object, Scope::ActiveOnly);
  if (!target.error.empty()) return Outcome::failed(target.error);
  world->tap(*target.object);
  // A result of 0 means that no frame ran because the game had already quit, so the tap never
  // reached it.
  if (runFrames(1) == 0) return Outcome::failed(kQuitBeforeInput);
  return Outcome::done();
}

// Shared by the steps that work a widget. The act performs the input on the live widget and
// returns whether it was taken; the refusal is the phrase put into the failure message when it
// wasn't.
template <class Widget, class Act>
ScenarioRunner::Outcome ScenarioRunner::deliverToWidget(const ObjectName& name,
                                                        const char* widgetName, const char* refusal,
                                                        const InputEvent& heardAs, Act act) {
  World* world = app_.world();
  if (!world) return Outcome::failed(kNoRun);
  const ObjectTarget target = findObject(*world, name, Scope::ActiveOnly);
  if (!target.error.empty()) return Outcome::failed(target.error);
  std::string error;
  Widget* widget = widgetOn<Widget>(target, widgetName, error);
  if (!widget) return Outcome::failed(error);

  // The input is delivered in the next frame's input phase, like the
  // player's; by then the widget may be gone or no longer take input.
  struct Delivery {
    bool delivered = false;
    bool taken = false;
    std::string refusedBecause;
  };
  // Held jointly by this function and the queued action. If no frame runs, this function returns
  // while the action may still be waiting in the queue, so it must not refer to a local variable.
  auto delivery = std::make_shared<Delivery>();
  // A recording of the run hears it as the player's.
  world->input().witness({heardAs.kind, &widget->gameObject(), heardAs.value});
  world->input().queue([widgetRef = Ref<Widget>(widget), delivery, act] {
    Widget* live = widgetRef.get();
    if (!live) return;
    delivery->delivered = true;
    delivery->taken = act(*live);
    // The reason is read right after the refusal, within the frame. Later in that frame the game
    // could enable or disable the widget, and the message would then name the wrong cause.
    if (!delivery->taken) delivery->refusedBecause = refusalReason(*live);
  });
  // Copied before the frame, which may destroy the object; the messages below still need its name.
  const std::string objectName = target.object->name();
  if (runFrames(1) == 0) return Outcome::failed(kQuitBeforeInput);
  // A frame did run, so the action was reached but found its widget gone.
  if (!delivery->delivered) {
    return Outcome::failed(std::string("the ") + widgetName + " on '" + objectName +
                           "' was destroyed before the input was delivered");
  }
  if (!delivery->taken) {
    return Outcome::failed(std::string("the ") + widgetName + " on '" + objectName + "' " +
                           refusal + ": " + delivery->refusedBecause);
  }
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Click& step) {
  return deliverToWidget<Button>(step.object, "Button", "refused the click",
                                 {InputEvent::Kind::Click, nullptr, 0.0f},
                                 [](Button& button) { return button.click(); });
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Slide& step) {
  // Taken out of the step so that the queued action carries its own copy.
  const float value = step.value;
  return deliverToWidget<Slider>(step.object, "Slider", "refused the drag",
                                 {InputEvent::Kind::Drag, nullptr, value},
                                 [value](Slider& slider) { return slider.dragTo(value); });
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Back&) {
  World* world = app_.world();
  if (!world) return Outcome::failed(kNoRun);
  SocialClients::pressDeviceBack(*world);
  if (runFrames(1) == 0) return Outcome::failed(kQuitBeforeInput);
  return Outcome::done();
}

// ---------------------------------------------------------------- operations and fields

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Call& step) {
  World* world = app_.world();
  if (!world) return Outcome::failed(kNoRun);
  const OperationTarget target =
      findOperation(*world, step.object ? &*step.object : nullptr, step.operation);
  if (!target.error.empty()) return Outcome::failed(target.error);
  const std::string path = step.operation.className + "." + step.operation.name;
  const std::vector<ValueType> parameters = parametersOf(*target.operation);
  const size_t given = step.arguments.size();
  // No arguments wanted but some given, and one wanted but none given, get plainer wording of
  // their own. The test on the count catches the rest, such as one given out of two, and from
  // there on parameters[i] and step.arguments[i] belong together.
  if (parameters.empty() && given > 0) return Outcome::failed(path + " takes no argument");
  if (parameters.size() == 1 && given == 0) {
    return Outcome::failed(path + " needs " + argumentName(parameters[0]) + " argument");
  }
  if (given != parameters.size()) {
    return Outcome::failed(path + " takes " + argumentCount(parameters.size()) + " (" +
                           parameterList(parameters) + "), got " + std::to_string(given));
  }
  std::vector<Value> arguments;
  for (size_t i = 0; i < given; ++i) {
    std::string error;
    // All words are converted before the operation is called, so a bad last argument leaves the
    // game untouched.
    auto argument = valueFromWord(parameters[i], step.arguments[i], world, error);
    if (!argument) {
      // The position is named, counting from 1, only when there is more than one argument to
      // confuse it with.
      const std::string which = given == 1 ? "" : " " + std::to_string(i + 1);
      return Outcome::failed("bad argument" + which + " for " + path + ": " + error);
    }
    arguments.push_back(std::move(*argument));
  }
  // A single argument is passed as itself and only two or more are wrapped in a list, so an
  // operation with one parameter doesn't have to unpack anything. The order of the tests matters,
  // since front() may not be called on an empty vector.
  const Value packed = arguments.empty()       ? Value::none()
                       : arguments.size() == 1 ? arguments.front()
                                               : Value::ofList(std::move(arguments));
  if (!target.operation->call(*target.component, packed)) {
    return Outcome::failed(path + " refused the arguments");
  }
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Set& step) {
  World* world = app_.world();
  const FieldTarget target = findField(world, step.object ? &*step.object : nullptr, step.field);
  if (!target.error.empty()) return Outcome::failed(target.error);
  const std::string path = step.field.className + "." + step.field.name;
  std::string error;
  const auto value = valueFromWord(target.field->type, step.value, world, error);
  if (!value) return Outcome::failed("bad value for " + path + ": " + error);
  // The word has already been converted to the field's type here, so a false result comes from the
  // field itself.
  if (!target.field->set(target.component, *value)) {
    return Outcome::failed(path + " can't be set to " + describeValue(*value, &target.field->type) +
                           " (it is read-only, or the value doesn't fit)");
  }
  return Outcome::done();
}

// ---------------------------------------------------------------- expectations and dumps

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Expect& step) {
  // Judged once, at this moment, with no frame run; perform(step::Until) is the one that waits.
  Check seen = check(step.expectation);
  return seen.held ? Outcome::passed() : Outcome::failed(std::move(seen.detail));
}

// Reads script_ and command_, which are null outside run.
std::string ScenarioRunner::dumpHeader(const char* what) const {
  return std::string("== dump ") + what + " (" + script_->file + ":" +
         std::to_string(command_->line) + ")\n";
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::DumpStore&) {
  // The store and the log belong to the app rather than to a run, so they can be dumped before the
  // first launch.
  out_ << dumpHeader("store");
  dumpStore(app_.store(), out_);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::DumpLog&) {
  out_ << dumpHeader("log");
  dumpLog(app_.log(), out_);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::DumpScene&) {
  World* world = app_.world();
  // Tested before the header is written, so a failed dump leaves no heading without a body in the
  // output.
  if (!world) return Outcome::failed(kNoRun);
  out_ << dumpHeader("scene");
  dumpScene(*world, out_);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Autopilot& step) {
  app_.setAutopilot(step.on);
  return Outcome::done();
}

ScenarioRunner::Outcome ScenarioRunner::perform(const step::Custom& step) {
  // The step decides on its own outcome, which run counts and prints like that of a built-in one.
  return step.step->perform(context_);
}

}  // namespace cc
