#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/SystemServices.h"

namespace cc {

// A scenario script, parsed: what each line asks the runner to do. See
// ScriptParser.h for the syntax and ScenarioRunner.h for what the commands do.

class CustomStep;
class CustomExpectation;

// One word of a line: a bare word, a "double-quoted" string with its escapes
// undone, or a [list, of, words]. Quoting matters: a quoted word is always
// text.
struct Word {
  std::string text;  // a list: as written, brackets included
  bool quoted = false;
  // What is glued to a quoted object name: "/Class" or "/Class.member", from
  // the slash on ("Main Camera"/SmoothFollow.distance).
  std::string suffix;
  bool isList = false;
  std::vector<Word> items;
};

// Where OBJECT stands: an object's name, or Class.field naming a field that
// refers to an object (GameManager.HUD). Which one it is is decided against the
// running scene, since only the scene knows its classes and objects.
struct ObjectName {
  Word word;
};

// Class.member: a field or an operation of a component class.
struct Member {
  std::string className;
  std::string name;
};

namespace expect {
struct Scene {
  std::string name;
};
struct LogLine {
  std::string text;
};
struct NoLogLine {
  std::string text;
};
struct StoreValue {
  std::string key;
  Word value;
};
struct StoreAbsent {
  std::string key;
};
struct Active {
  ObjectName object;
  bool active = false;
};
struct Field {
  Member field;
  Word value;
  std::optional<ObjectName> object;  // none: the first component of the class
};
struct Text {
  ObjectName label;
  std::string text;
};
struct TimeScale {
  double scale = 1.0;
};
struct Playing {
  ObjectName object;
  bool playing = false;
};
struct Url {
  std::string link;
};
struct Quit {};
struct NoQuit {};
struct Enabled {
  ObjectName object;
  std::string className;
  bool enabled = false;
};
// Where an object stands: its world or local position (metres), its world
// rotation (Euler degrees, each angle compared modulo 360) or local scale.
struct Pose {
  enum class Aspect { Position, LocalPosition, Rotation, Scale };
  Aspect aspect = Aspect::Position;
  ObjectName object;
  std::array<double, 3> value{};
  double within = 0.0;
};
struct Parent {
  ObjectName object;
  std::optional<std::string> parent;  // none: a root object
};
struct Exists {
  ObjectName object;
  bool exists = false;
};
// An expectation that a module of the runner added (ScriptLanguage).
struct Custom {
  std::shared_ptr<const CustomExpectation> expectation;
};
}  // namespace expect

using Expectation =
    std::variant<expect::Scene, expect::LogLine, expect::NoLogLine, expect::StoreValue,
                 expect::StoreAbsent, expect::Active, expect::Field, expect::Text,
                 expect::TimeScale, expect::Playing, expect::Url, expect::Quit, expect::NoQuit,
                 expect::Enabled, expect::Pose, expect::Parent, expect::Exists, expect::Custom>;

namespace step {
struct StoreClear {};
struct StoreSetInt {
  std::string key;
  int32_t value = 0;
};
struct StoreSetString {
  std::string key;
  std::string value;
};
struct Network {
  Reachability reachability = Reachability::ViaLocalNetwork;
};
struct Fps {
  int fps = 60;
};
struct Launch {
  std::optional<std::string> scene;  // none: build position 0
};
struct Advance {
  double seconds = 0.0;
};
struct Frames {
  int count = 0;
};
struct Until {
  Expectation expectation;
  double seconds = 0.0;
};
struct Tap {
  ObjectName object;
};
struct Click {
  ObjectName object;
};
struct Slide {
  ObjectName object;
  float value = 0.0f;
};
struct Back {};
struct Call {
  std::optional<ObjectName> object;  // none: the first component of the class
  Member operation;
  std::vector<Word> arguments;
};
struct Set {
  Member field;
  Word value;
  std::optional<ObjectName> object;  // none: the first component of the class
};
struct Expect {
  Expectation expectation;
};
struct DumpStore {};
struct DumpLog {};
struct DumpScene {};
struct Autopilot {
  bool on = false;
};
// A command that a module of the runner added (ScriptLanguage).
struct Custom {
  std::shared_ptr<const CustomStep> step;
};
}  // namespace step

using Action =
    std::variant<step::StoreClear, step::StoreSetInt, step::StoreSetString, step::Network,
                 step::Fps, step::Launch, step::Advance, step::Frames, step::Until, step::Tap,
                 step::Click, step::Slide, step::Back, step::Call, step::Set, step::Expect,
                 step::DumpStore, step::DumpLog, step::DumpScene, step::Autopilot, step::Custom>;

struct Command {
  int line = 0;
  // The line as written, without its comment: failure messages quote it.
  std::string source;
  Action action;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::string file;  // as given, for file:line messages
  std::vector<Command> commands;
  std::vector<ScriptError> errors;  // bad lines; a script with any is not played
};

}  // namespace cc
