// Fields and operations by name, as timers, buttons and scenario scripts reach
// them: every field kind, static fields and their reset for a new run, every
// operation argument kind, operations of several parameters, enumerations,
// and classes that build on a base class.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

// Has a field for each kind the tests cover, and operations that append a line to calls, so a test
// can see which operation ran and with what value after conversion. The initial values matter:
// rows that refuse a value expect to read them back.
class Gauge : public Component {
  CC_COMPONENT(Gauge)
 public:
  // A field is bound to a member and can be written. The property is bound to a const getter, so
  // it can only be read.
  static void describe(ClassBuilder<Gauge>& c) {
    c.field("armed", &Gauge::armed)
        .field("laps", &Gauge::laps)
        .field("speed", &Gauge::speed)
        .field("distance", &Gauge::distance)
        .field("label", &Gauge::label)
        .field("offset", &Gauge::offset)
        .field("target", &Gauge::target)
        .field("partner", &Gauge::partner)
        .field("splits", &Gauge::splits)
        .property("lapCount", &Gauge::lapCount)
        .staticField("instances", &Gauge::instances)
        .staticField("mode", &Gauge::mode)
        .staticField("volume", &Gauge::volume)
        .op("Reset", &Gauge::Reset)
        .op("SetLaps", &Gauge::SetLaps)
        .op("SetSpeed", &Gauge::SetSpeed)
        .op("Arm", &Gauge::Arm)
        .op("Rename", &Gauge::Rename)
        .op("NextLap", &Gauge::NextLap);
  }

  // Reads laps under a second name, so the property always agrees with that field.
  int lapCount() const { return laps; }
  void Reset() { calls.push_back("Reset"); }
  void SetLaps(int value) { calls.push_back("SetLaps " + std::to_string(value)); }
  // formatNumber keeps the text short: 1.5 is logged as "1.5" and 2 as "2", where std::to_string
  // would give "1.500000" and "2.000000".
  void SetSpeed(float value) { calls.push_back("SetSpeed " + formatNumber(value)); }
  void Arm(bool value) { calls.push_back(std::string("Arm ") + (value ? "true" : "false")); }
  void Rename(const std::string& value) { calls.push_back("Rename " + value); }
  // The one operation here that returns a value; it must be callable by name like those that
  // return nothing.
  int NextLap() {
    calls.push_back("NextLap");
    return ++laps;
  }

  bool armed = false;
  int laps = 0;
  float speed = 0.0f;
  double distance = 0.0;
  std::string label = "start";
  glm::vec3 offset{0.0f};
  Ref<GameObject> target;
  Ref<Gauge> partner;
  std::vector<int> splits{1, 2};
  // Not described, so it cannot be reached by name; tests read it directly.
  std::vector<std::string> calls;

  // These initial values are what resetAllStatics must bring back: 0, "arcade" and 0.8.
  static inline int instances = 0;
  static inline std::string mode = "arcade";
  static inline float volume = 0.8f;
};

class ReflectionTest : public WorldTest {
 public:
  ReflectionTest() {
    // Registering by hand makes the class known under its name without relying on a component
    // having been added.
    registerClass<Gauge>();
    gauge = spawn("gauge").addComponent<Gauge>();
    // Track has no Gauge and rival has one. Rows for the component reference need both, one to be
    // refused and one to be accepted.
    spawn("track");
    spawn("rival").addComponent<Gauge>();
  }
  const ClassInfo& info() const { return gauge->classInfo(); }
  const FieldInfo& field(const std::string& name) const {
    const FieldInfo* found = info().field(name);
    EXPECT_NE(found, nullptr) << "no field " << name;
    return *found;
  }

  Gauge* gauge = nullptr;
};

// ---------------------------------------------------------------------------
// Instance fields.

struct FieldCase {
  std::string name;
  std::string field;
  // The kind the field reports, not the kind of the value offered. A double field reports Float
  // just as a float field does.
  Value::Kind kind;
  // A function, not a ready value, because the object rows look up "track" and "rival" in the
  // fixture's world, which does not exist yet when the table is built.
  std::function<Value(World&)> value;
  // What set must return. When it is false, the field has to keep its old value, which is what the
  // column below then shows.
  bool accepted;
  std::string reads;  // after the attempt
};

// Makes sure the value is made from a double, so that 4.0 is offered as a float that happens to be
// whole and not as an int.
Value number(double v) {
  return Value::of(v);
}

// An int field takes a number only if nothing is lost: 4.0 becomes 4, but 2.5 has a fraction and
// 3e9 is above the largest 32-bit int, 2147483647. No row converts between text and numbers or
// from a number to a bool. A component reference is given an object and picks that object's
// component, so "rival" is accepted and "track" is refused. Text reads back in quotes, other
// values without.
const std::vector<FieldCase>& fieldCases() {
  using K = Value::Kind;
  static const std::vector<FieldCase> cases = {
      {"bool takes a bool", "armed", K::Bool, [](World&) { return Value::of(true); }, true, "true"},
      {"bool refuses a number", "armed", K::Bool, [](World&) { return Value::of(1); }, false,
       "false"},
      {"int takes an int", "laps", K::Int, [](World&) { return Value::of(3); }, true, "3"},
      {"int takes a whole float", "laps", K::Int, [](World&) { return number(4.0); }, true, "4"},
      {"int refuses a fraction", "laps", K::Int, [](World&) { return number(2.5); }, false, "0"},
      {"int refuses what doesn't fit", "laps", K::Int, [](World&) { return number(3e9); }, false,
       "0"},
      {"int refuses text", "laps", K::Int, [](World&) { return Value::of("3"); }, false, "0"},
      {"float takes a float", "speed", K::Float, [](World&) { return number(2.5); }, true, "2.5"},
      {"float takes an int", "speed", K::Float, [](World&) { return Value::of(3); }, true, "3"},
      {"double takes a float", "distance", K::Float, [](World&) { return number(0.1); }, true,
       "0.1"},
      {"string takes text", "label", K::String, [](World&) { return Value::of("go"); }, true,
       "\"go\""},
      {"string refuses a number", "label", K::String, [](World&) { return Value::of(5); }, false,
       "\"start\""},
      {"vector takes a vector", "offset", K::Vec3,
       [](World&) { return Value::of(glm::vec3(1, 2.5f, -3)); }, true, "(1, 2.5, -3)"},
      {"object reference takes an object", "target", K::Object,
       [](World& w) { return Value::ofObject(w.find("track")); }, true, "track"},
      {"object reference takes none", "target", K::Object, [](World&) { return Value::none(); },
       true, "null"},
      {"component reference takes the object's component", "partner", K::Object,
       [](World& w) { return Value::ofObject(w.find("rival")); }, true, "rival"},
      {"component reference refuses an object without one", "partner", K::Object,
       [](World& w) { return Value::ofObject(w.find("track")); }, false, "null"},
      {"list takes a list of items that fit", "splits", K::List,
       [](World&) {
         // The items are converted one by one by the rule for a single int, so 6.0 is stored as 6.
         return Value::ofList({Value::of(5), number(6.0)});
       },
       true, "[5, 6]"},
      {"list refuses an item that doesn't fit and keeps its items", "splits", K::List,
       [](World&) {
         // The first item fits and the second does not. The field must still read [1, 2] and not
         // [5], so no item may be stored before all of them have been checked.
         return Value::ofList({Value::of(5), Value::of("six")});
       },
       false, "[1, 2]"},
      {"list refuses a single item", "splits", K::List, [](World&) { return Value::of(5); }, false,
       "[1, 2]"},
      {"property reads but can't be written", "lapCount", K::Int,
       [](World&) { return Value::of(9); }, false, "0"},
  };
  return cases;
}

class FieldTest : public ReflectionTest, public ::testing::WithParamInterface<FieldCase> {};

// The set comes first and the read after it, on a Gauge made fresh for each row. A refused value
// therefore has to leave the initial value in place: offering 2.5 to laps returns false and laps
// still reads 0.
TEST_P(FieldTest, SetAcceptsOnlyValuesThatFitAndGetReadsTheField) {
  const FieldCase& c = GetParam();
  const FieldInfo& f = field(c.field);
  EXPECT_EQ(f.kind, c.kind);
  EXPECT_FALSE(f.isStatic);
  EXPECT_EQ(f.set(gauge, c.value(world())), c.accepted);
  EXPECT_EQ(f.get(gauge).toString(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(Reflection, FieldTest, ::testing::ValuesIn(fieldCases()),
                         test::CaseName());

TEST_F(ReflectionTest, UnknownNamesFindNothing) {
  EXPECT_EQ(info().field("nope"), nullptr);
  EXPECT_EQ(info().op("Nope"), nullptr);
  EXPECT_EQ(info().op("reset"), nullptr) << "names are exact";
}

// ---------------------------------------------------------------------------
// Static fields and a new run of the app.

TEST_F(ReflectionTest, StaticFieldsReadAndWriteWithoutAnInstanceAndResetForANewRun) {
  const FieldInfo& instances = field("instances");
  const FieldInfo& mode = field("mode");
  EXPECT_TRUE(instances.isStatic);
  // Static fields belong to no instance, so both set and get are called with null.
  EXPECT_TRUE(instances.set(nullptr, Value::of(5)));
  EXPECT_TRUE(mode.set(nullptr, Value::of("career")));
  // Written straight to the variable, past FieldInfo::set. The reset must restore it too, so it
  // cannot rely on having seen the writes.
  Gauge::volume = 0.1f;
  EXPECT_EQ(Gauge::instances, 5);
  EXPECT_EQ(mode.get(nullptr).toString(), "\"career\"");

  // Restores the values the statics had at the start: 5 goes back to 0, "career" to "arcade" and
  // 0.1 to 0.8. It covers every registered class, not just Gauge.
  ClassRegistry::instance().resetAllStatics();
  EXPECT_EQ(Gauge::instances, 0);
  EXPECT_EQ(Gauge::mode, "arcade");
  EXPECT_FLOAT_EQ(Gauge::volume, 0.8f);
}

// A class nobody registered by hand: its first component counts itself in
// awake, as a game manager's singleton does. A new run must start from 0.
class CountsItself : public Component {
  CC_COMPONENT(CountsItself)
 public:
  static void describe(ClassBuilder<CountsItself>& c) {
    // Describing the static is what makes it known to the registry, and so what lets
    // resetAllStatics find it.
    c.staticField("instances", &CountsItself::instances);
  }
  // Runs as a result of adding the component, so the registry has to note the starting value 0
  // before awake is called. If it noted it afterwards, a reset would bring back 1.
  void awake() override { ++instances; }
  static inline int instances = 0;
};

TEST_F(WorldTest, StaticsOfAClassFirstUsedByAddingAComponentResetForANewRun) {
  spawn("manager").addComponent<CountsItself>();
  // Shows that awake really changed the static, so the 0 expected after the reset cannot be a
  // value that was never touched.
  ASSERT_EQ(CountsItself::instances, 1);
  ClassRegistry::instance().resetAllStatics();
  EXPECT_EQ(CountsItself::instances, 0);
  // A failed EXPECT does not end the test, so this still runs and the class starts from 0 if it is
  // used again in the same process.
  CountsItself::instances = 0;
}

TEST_F(ReflectionTest, RegisteredClassesAreFoundByNameBeforeAnyInstance) {
  const ClassInfo* found = ClassRegistry::instance().find("Gauge");
  ASSERT_NE(found, nullptr);
  // Compares addresses: the registry and the component must share one ClassInfo, not hold two
  // equal descriptions.
  EXPECT_EQ(found, &info());
  EXPECT_EQ(ClassRegistry::instance().find("NoSuchClass"), nullptr);
}

// ---------------------------------------------------------------------------
// Operations with each kind of argument.

struct OpCase {
  std::string name;
  std::string op;
  // The kind the operation declares, which may differ from the kind of value passed: SetLaps
  // declares Int and also takes 7.0. None means it has no parameter.
  Value::Kind argument;
  Value value;
  // The one line Gauge must have written to calls, showing the value as the method received it.
  std::string call;
};

// The rows that pass a value of another number kind check the conversion: 7.0 reaches SetLaps as
// 7, and the int 2 reaches SetSpeed as 2.
const std::vector<OpCase>& opCases() {
  using K = Value::Kind;
  static const std::vector<OpCase> cases = {
      {"no argument", "Reset", K::None, Value::none(), "Reset"},
      {"returns a value", "NextLap", K::None, Value::none(), "NextLap"},
      {"int argument", "SetLaps", K::Int, Value::of(7), "SetLaps 7"},
      {"int argument from a whole float", "SetLaps", K::Int, Value::of(7.0), "SetLaps 7"},
      {"float argument", "SetSpeed", K::Float, Value::of(1.5), "SetSpeed 1.5"},
      {"float argument from an int", "SetSpeed", K::Float, Value::of(2), "SetSpeed 2"},
      {"bool argument", "Arm", K::Bool, Value::of(true), "Arm true"},
      {"string argument", "Rename", K::String, Value::of("Blue Streak"), "Rename Blue Streak"},
  };
  return cases;
}

class OpTest : public ReflectionTest, public ::testing::WithParamInterface<OpCase> {};

TEST_P(OpTest, CallsTheMethodWithTheArgument) {
  const OpInfo* op = info().op(GetParam().op);
  // Stops here when the operation is missing, since op is dereferenced on the next lines.
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->argument, GetParam().argument);
  op->call(*gauge, GetParam().value);
  // Needs exactly one entry, so an operation that is called twice fails as well as one that is not
  // called.
  EXPECT_THAT(gauge->calls, ::testing::ElementsAre(GetParam().call));
}

INSTANTIATE_TEST_SUITE_P(Reflection, OpTest, ::testing::ValuesIn(opCases()), test::CaseName());

// A button bound to SetLaps fed text by mistake must not set 0 laps.
TEST_F(ReflectionTest, OperationGivenAnArgumentOfTheWrongKindIsNotCalled) {
  // Text, a fraction and no value at all are all refused for an int parameter. The 2.5 shows that
  // being a number is not enough: it must not be cut down to 2.
  for (const Value& wrong : {Value::of("seven"), Value::of(2.5), Value::none()}) {
    SCOPED_TRACE(wrong.toString());
    // Clears the log for each value, so one wrong call is not reported again for the values after
    // it.
    gauge->calls.clear();
    info().op("SetLaps")->call(*gauge, wrong);
    EXPECT_THAT(gauge->calls, ::testing::IsEmpty());
  }
}

// ---------------------------------------------------------------------------
// Classes built on a base class.

class Vehicle : public Component {
  CC_COMPONENT(Vehicle)
 public:
  static void describe(ClassBuilder<Vehicle>& c) {
    c.field("speed", &Vehicle::speed)
        .staticField("fleet", &Vehicle::fleet)
        .op("Honk", &Vehicle::Honk);
  }
  void Honk() { honks++; }
  float speed = 0.0f;
  int honks = 0;
  static inline int fleet = 3;
};

class Train : public Vehicle {
  CC_COMPONENT(Train)
 public:
  static void describe(ClassBuilder<Train>& c) {
    // base<Vehicle>() takes over what Vehicle described; cars and Couple are then added to that.
    c.base<Vehicle>().field("cars", &Train::cars).op("Couple", &Train::Couple);
  }
  void Couple() { ++cars; }
  int cars = 1;
};

// Describes nothing of its own, so every field and operation found on it must have come through
// Train, and those of Vehicle through two steps.
class Express : public Train {
  CC_COMPONENT(Express)
 public:
  static void describe(ClassBuilder<Express>& c) { c.base<Train>(); }
};

TEST_F(WorldTest, DerivedClassesTakeOverTheirBasesFieldsAndOperations) {
  Express* express = spawn("express").addComponent<Express>();
  const ClassInfo& info = express->classInfo();
  EXPECT_EQ(info.name(), "Express");
  EXPECT_TRUE(info.isA("Express"));
  EXPECT_TRUE(info.isA("Train"));
  EXPECT_TRUE(info.isA("Vehicle"));
  EXPECT_FALSE(info.isA("Gauge"));

  ASSERT_NE(info.field("speed"), nullptr);
  // The setter was described for Vehicle but is given an Express, so it must reach the Vehicle
  // part of that object.
  EXPECT_TRUE(info.field("speed")->set(express, Value::of(12.5)));
  EXPECT_FLOAT_EQ(express->speed, 12.5f);
  ASSERT_NE(info.field("fleet"), nullptr);
  // The static is a single variable shared by the whole family; reading it through Express gives
  // Vehicle's value, 3.
  EXPECT_EQ(info.field("fleet")->get(nullptr).toString(), "3");
  info.op("Honk")->call(*express, Value::none());
  info.op("Couple")->call(*express, Value::none());
  EXPECT_EQ(express->honks, 1);
  // Cars starts at 1, so a single Couple makes it 2.
  EXPECT_EQ(express->cars, 2);

  // A component answers to the names of its base classes as well: the object finds it as a
  // Vehicle, the world as a Train, and the typed lookup as a Vehicle again.
  EXPECT_EQ(express->gameObject().componentByClass("Vehicle"), express);
  EXPECT_EQ(world().findComponentByClass("Train"), express);
  EXPECT_EQ(world().findObjectOfType<Vehicle>(), express);
}

// ---------------------------------------------------------------------------
// Enumerations and operations of several parameters.

enum class Signal { Red = 0, Amber = 1, Green = 2 };

// Uses an enumeration in three places: as a field, as the items of a list and as an operation's
// parameter.
class Signalbox : public Component {
  CC_COMPONENT(Signalbox)
 public:
  static void describe(ClassBuilder<Signalbox>& c) {
    c.field("aspect", &Signalbox::aspect)
        .field("plan", &Signalbox::plan)
        .op("Show", &Signalbox::Show)
        .op("Route", &Signalbox::Route);
  }
  void Show(Signal shown) { aspect = shown; }
  void Route(Signal shown, int track, const std::string& name) {
    // Writes the signal as its number, so a call with Green starts with "Route 2".
    calls.push_back("Route " + std::to_string(static_cast<int>(shown)) + " " +
                    std::to_string(track) + " " + name);
  }

  Signal aspect = Signal::Red;
  std::vector<Signal> plan;
  std::vector<std::string> calls;
};

TEST_F(WorldTest, EnumerationsTravelAsNumbersAndAreNamedOnceDescribed) {
  // The names come only from this call; the field itself is of kind Int, and its values are passed
  // as plain numbers.
  describeEnum<Signal>("Signal",
                       {{"Red", Signal::Red}, {"Amber", Signal::Amber}, {"Green", Signal::Green}});
  Signalbox* box = spawn("box").addComponent<Signalbox>();
  const ClassInfo& info = box->classInfo();
  const FieldInfo& aspect = *info.field("aspect");
  EXPECT_EQ(aspect.kind, Value::Kind::Int);
  // The field must point at the one shared description of Signal. This is an ASSERT because the
  // pointer is dereferenced right after it.
  ASSERT_EQ(aspect.type.enumeration, &enumInfoOf<Signal>());
  EXPECT_EQ(aspect.type.enumeration->valueOf("Green"), 2);
  EXPECT_EQ(aspect.type.enumeration->valueOf("green"), std::nullopt) << "names are exact";
  // nameOf returns a pointer so that a number without a name, such as 5, can give null.
  EXPECT_EQ(*aspect.type.enumeration->nameOf(1), "Amber");
  EXPECT_EQ(aspect.type.enumeration->nameOf(5), nullptr);
  EXPECT_EQ(aspect.type.enumeration->listOfNames(), "Red, Amber, Green");

  EXPECT_TRUE(aspect.set(box, Value::of(2)));
  EXPECT_EQ(box->aspect, Signal::Green);
  // Amber is a valid name, but set takes only numbers, so it is refused and the field stays at 2.
  // Turning a name into its number is left to the caller, through valueOf.
  EXPECT_FALSE(aspect.set(box, Value::of("Amber"))) << "names are the script's business";
  EXPECT_EQ(aspect.get(box).toString(), "2");

  const FieldInfo& plan = *info.field("plan");
  EXPECT_EQ(plan.type.kind, Value::Kind::List);
  // For a list, the type names the kind of its items, and the enumeration describes those items
  // too. The numbers 1 and 0 therefore arrive as Amber and Red.
  EXPECT_EQ(plan.type.element, Value::Kind::Int);
  EXPECT_EQ(plan.type.enumeration, &enumInfoOf<Signal>());
  EXPECT_TRUE(plan.set(box, Value::ofList({Value::of(1), Value::of(0)})));
  EXPECT_EQ(box->plan, (std::vector<Signal>{Signal::Amber, Signal::Red}));

  const OpInfo& show = *info.op("Show");
  ASSERT_EQ(show.parameters.size(), 1u);
  // Parameters carry the enumeration like fields do, so a caller can look up names for an argument
  // as well.
  EXPECT_EQ(show.parameters[0].enumeration, &enumInfoOf<Signal>());
  EXPECT_TRUE(show.call(*box, Value::of(1)));
  EXPECT_EQ(box->aspect, Signal::Amber);
}

TEST_F(WorldTest, AnOperationOfSeveralParametersTakesAListWithAnItemForEach) {
  Signalbox* box = spawn("box").addComponent<Signalbox>();
  const OpInfo& route = *box->classInfo().op("Route");
  // An operation with one parameter reports that parameter's own kind. With several it reports
  // List, and the kind of each position is found in parameters.
  EXPECT_EQ(route.argument, Value::Kind::List);
  ASSERT_EQ(route.parameters.size(), 3u);
  EXPECT_EQ(route.parameters[0].kind, Value::Kind::Int);
  EXPECT_EQ(route.parameters[1].kind, Value::Kind::Int);
  EXPECT_EQ(route.parameters[2].kind, Value::Kind::String);

  // Each item is converted by the rule for its own position, so 3.0 is passed to the track
  // parameter as 3.
  EXPECT_TRUE(route.call(*box, Value::ofList({Value::of(2), Value::of(3.0), Value::of("north")})));
  // Nothing is called unless every item fits.
  const std::vector<Value> refused = {
      Value::ofList({Value::of(2), Value::of(3)}),
      Value::ofList({Value::of(2), Value::of(3), Value::of("north"), Value::of(4)}),
      Value::ofList({Value::of(2), Value::of(3.5), Value::of("north")}),
      Value::ofList({Value::of("Green"), Value::of(3), Value::of("north")}),
      Value::of(2),
      Value::none(),
  };
  // The refused rows are, in order: too few items, too many, a fraction for an int, a name where
  // the signal's number is needed, a single value that is not a list, and nothing at all.
  for (const Value& arguments : refused) {
    SCOPED_TRACE(arguments.toString());
    EXPECT_FALSE(route.call(*box, arguments));
  }
  // Checked after all the refused calls, so the log must still hold just the one line from the
  // accepted call.
  EXPECT_EQ(box->calls, (std::vector<std::string>{"Route 2 3 north"}));
}

}  // namespace
}  // namespace cc::coretest
