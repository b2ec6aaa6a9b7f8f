// Scene objects as the game reaches them: references that read absent once
// destroyed, finding by name, tag and type, and taps.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DontDestroyOnLoad.h"
#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

using ::testing::ElementsAre;

// Carries no fields or behaviour of its own, so a lookup for it depends only on which objects hold
// one, whether they are active and whether the component is enabled.
class Marker : public Component {
  CC_COMPONENT(Marker)
};

// A lookup for Marker has to match this class too, which lets a test tell "first component that is
// a Marker" from "component of exactly this class".
class SpecialMarker : public Marker {
  CC_COMPONENT(SpecialMarker)
};

// Holds references the way game components do: in instance and static fields.
class Holder : public Component {
  CC_COMPONENT(Holder)
 public:
  // The names given here are the ones expectReadings passes to classInfo().field(), so each
  // reference can be read both directly and by name.
  static void describe(ClassBuilder<Holder>& c) {
    c.field("target", &Holder::target)
        .field("probe", &Holder::probe)
        .staticField("sharedProbe", &Holder::sharedProbe)
        .staticField("sharedTarget", &Holder::sharedTarget);
  }
  Ref<GameObject> target;
  Ref<Probe> probe;
  // Statics belong to no world: they keep their value when a world or a test ends. That is why a
  // reference left here has to notice that its target is gone, and why TearDown clears both.
  static inline Ref<Probe> sharedProbe;
  static inline Ref<GameObject> sharedTarget;
};

// ---------------------------------------------------------------------------
// Destroyed references read absent, at once and after the memory has gone.

struct DestroyCase {
  std::string name;
  // Gets the fixture as well as the target, because most rows act through the world and one of
  // them ignores the target altogether.
  std::function<void(WorldTest&, GameObject& target)> destroy;
  bool objectGone;  // false: only the component goes
  bool atOnce;      // false: it goes at the end of the frame (a scene switch)
};

// The table is a local static, built on the first call, so it does not depend on the order in
// which other files initialise their globals.
const std::vector<DestroyCase>& destroyCases() {
  static const std::vector<DestroyCase> cases = {
      {"object destroyed", [](WorldTest& w, GameObject& o) { w.world().destroy(o); }, true, true},
      {"its parent destroyed", [](WorldTest& w, GameObject& o) { w.world().destroy(*o.parent()); },
       true, true},
      {"component destroyed alone",
       [](WorldTest& w, GameObject& o) { w.world().destroy(*o.getComponent<Probe>()); }, false,
       true},
      {"scene switched", [](WorldTest& w, GameObject&) { w.world().reloadScene(); }, true, false},
  };
  return cases;
}

class DestroyedReferenceTest : public WorldTest, public ::testing::WithParamInterface<DestroyCase> {
 public:
  // Only registers the scene; its objects come into being when the test calls openScene(0). The
  // target sits under a parent so that the "its parent destroyed" row has something above it to
  // destroy.
  DestroyedReferenceTest() {
    scenes().add("Level", [](World& w) {
      GameObject& parent = w.createObject("parent");
      w.createObject("target", &parent).addComponent<Probe>();
    });
  }
  // The static references outlive the fixture, so without this the next test would start with
  // whatever this one left in them.
  void TearDown() override {
    Holder::sharedProbe = nullptr;
    Holder::sharedTarget = nullptr;
    WorldTest::TearDown();
  }

  // Checks each reference directly and some again by field name. The object's presence differs by
  // row, but the probe must be absent in all of them, since it goes either alone or together with
  // its object.
  void expectReadings(bool objectPresent, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(static_cast<bool>(holder->target), objectPresent);
    EXPECT_EQ(static_cast<bool>(Holder::sharedTarget), objectPresent);
    EXPECT_FALSE(holder->probe);
    EXPECT_FALSE(Holder::sharedProbe);
    // Converting a dead reference to one of a base class must give an absent reference, not revive
    // the old pointer under another type.
    EXPECT_FALSE(Ref<Component>(holder->probe));
    const ClassInfo& info = holder->classInfo();
    // Reading by name has to go through the same absence check as reading the member. An instance
    // field needs the holder; the static one below is read with a null instance.
    EXPECT_EQ(info.field("probe")->get(holder).componentOrNull(), nullptr);
    EXPECT_EQ(info.field("sharedProbe")->get(nullptr).toString(), "null");
    // When only the component was destroyed, this must still find the object, so a reading that is
    // simply always null would fail here.
    EXPECT_EQ(info.field("target")->get(holder).objectOrNull() != nullptr, objectPresent);
  }

  // Stays null until the test body has spawned the keeper, so expectReadings can only be called
  // after that.
  Holder* holder = nullptr;
};

TEST_P(DestroyedReferenceTest, EveryReferenceReadsAbsentAtOnceAndAfterTheFrame) {
  // The references must live on something that outlasts the target. DontDestroyOnLoad carries the
  // keeper through both openScene and the row that reloads the scene; otherwise the holder would
  // go with the old scene and could not be read afterwards.
  GameObject& keeper = spawn("keeper");
  keeper.addComponent<DontDestroyOnLoad>();
  holder = keeper.addComponent<Holder>();
  ASSERT_TRUE(world().openScene(0));
  GameObject& target = object("target");
  holder->target = &target;
  holder->probe = target.getComponent<Probe>();
  Holder::sharedTarget = &target;
  Holder::sharedProbe = target.getComponent<Probe>();
  // Proves the reference was live before the destruction. Without it, a reference that never
  // worked would pass every absence check below.
  ASSERT_TRUE(holder->probe);

  GetParam().destroy(*this, target);
  const bool objectPresent = !GetParam().objectGone;
  // The scene switch happens only at the end of the frame, so that row skips this reading and is
  // checked after the frames below. The other rows must read absent before any frame has run.
  if (GetParam().atOnce) expectReadings(objectPresent, "in the same frame");
  frames(2);
  expectReadings(objectPresent, "after the memory was released");
}

INSTANTIATE_TEST_SUITE_P(References, DestroyedReferenceTest, ::testing::ValuesIn(destroyCases()),
                         test::CaseName());

TEST_F(WorldTest, StaticReferenceReadsAbsentAfterItsWorldEnds) {
  {
    // A second world next to the fixture's own, ended by the closing brace. Nothing is destroyed
    // explicitly, so the references must turn absent through the end of the world alone.
    World shortRun(setup());
    GameObject& target = shortRun.createObject("target");
    Holder::sharedTarget = &target;
    Holder::sharedProbe = target.addComponent<Probe>();
  }
  EXPECT_FALSE(Holder::sharedTarget);
  EXPECT_FALSE(Holder::sharedProbe);
}

// A reference converted to a base type must still yield the same component, and an empty reference
// must not equal a live one.
TEST_F(WorldTest, ReferencesToTheSameTargetCompareEqualWhateverTheirType) {
  Probe* probe = spawn("a").addComponent<Probe>();
  Ref<Probe> typed = probe;
  Ref<Component> general = typed;
  EXPECT_EQ(general.get(), probe);
  EXPECT_TRUE(typed == probe);
  EXPECT_FALSE(Ref<Probe>() == typed);
}

// ---------------------------------------------------------------------------
// Finding objects.

// car (Player), ghost (inactive, Player), parked (inactive) > wheel (Player),
// twin (inactive, first), twin, coin1..coin3 (Coin), hiddenCoin (inactive,
// Coin), gone (destroyed).
class FindTest : public WorldTest {
 public:
  // The order of these lines is the creation order that the lookups are tested against, so moving
  // one can change which object counts as first. No frame runs between this constructor and a
  // test's first lookup.
  FindTest() {
    tagged("car", "Player");
    tagged("ghost", "Player").setActive(false);
    // Wheel itself is never switched off; it is inactive only through parked. Lookups that checked
    // just the object's own flag would wrongly find it.
    GameObject& parked = spawn("parked");
    parked.setActive(false);
    spawn("wheel", &parked).setTag("Player");
    // The inactive twin comes first on purpose: find must go past it to the second, while
    // findIncludingInactive must stop at it. The tags are what tell the two apart.
    tagged("twin", "first").setActive(false);
    tagged("twin", "second");
    for (const char* coin : {"coin1", "coin2", "coin3"}) tagged(coin, "Coin");
    tagged("hiddenCoin", "Coin").setActive(false);
    // Destroyed in the same frame in which it is looked up, so find must miss it at once and not
    // only after the end of the frame.
    world().destroy(spawn("gone"));
  }

  // Returns the new object so that the caller can deactivate it in the same statement, after the
  // tag is set.
  GameObject& tagged(const std::string& name, const std::string& tag) {
    GameObject& created = spawn(name);
    created.setTag(tag);
    return created;
  }
};

// What a lookup found: "name" or "name/tag" when names repeat; "none" for null.
std::string identify(const GameObject* found) {
  if (!found) return "none";
  // Only the twins share a name, so only they need the tag: the inactive one reads "twin/first",
  // the active one "twin/second".
  return found->name() == "twin" ? "twin/" + found->tag() : found->name();
}

struct FindCase {
  std::string name;
  std::function<GameObject*(const World&)> find;
  // Compared with the text from identify, so a row that expects no object says "none".
  std::string found;
};

const std::vector<FindCase>& findCases() {
  static const std::vector<FindCase> cases = {
      {"active object by name", [](const World& w) { return w.find("car"); }, "car"},
      {"inactive object is skipped", [](const World& w) { return w.find("ghost"); }, "none"},
      {"child of an inactive parent is skipped", [](const World& w) { return w.find("wheel"); },
       "none"},
      {"names match exactly", [](const World& w) { return w.find("Car"); }, "none"},
      {"the active one of two with a name", [](const World& w) { return w.find("twin"); },
       "twin/second"},
      {"destroyed object is gone", [](const World& w) { return w.find("gone"); }, "none"},
      {"including inactive finds the first created",
       [](const World& w) { return w.findIncludingInactive("twin"); }, "twin/first"},
      {"including inactive finds a hidden child",
       [](const World& w) { return w.findIncludingInactive("wheel"); }, "wheel"},
      {"first active with a tag", [](const World& w) { return w.findWithTag("Player"); }, "car"},
      {"unknown tag", [](const World& w) { return w.findWithTag("Nobody"); }, "none"},
  };
  return cases;
}

class FindByNameTest : public FindTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindByNameTest, FindsTheRightObject) {
  EXPECT_EQ(identify(GetParam().find(world())), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Find, FindByNameTest, ::testing::ValuesIn(findCases()), test::CaseName());

// ElementsAre checks order as well as content, so this fails if hiddenCoin slips in or if the
// coins come back in another order.
TEST_F(FindTest, AllWithATagAreActiveAndInCreationOrder) {
  std::vector<std::string> names;
  for (GameObject* coin : world().findAllWithTag("Coin")) names.push_back(coin->name());
  EXPECT_THAT(names, ElementsAre("coin1", "coin2", "coin3"));
}

// The markers are added to ghost, car and wheel in that order, yet the full list is expected as
// car, ghost, wheel. Results follow the creation order of the objects, not the order in which
// components were added.
TEST_F(FindTest, ObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
  Marker* hidden = object("ghost").addComponent<Marker>();
  Marker* shown = object("car").addComponent<Marker>();
  Marker* inHiddenParent = object("wheel").addComponent<Marker>();
  EXPECT_EQ(world().findObjectOfType<Marker>(), shown);
  EXPECT_THAT(world().findObjectsOfType<Marker>(), ElementsAre(shown));
  EXPECT_EQ(world().findObjectOfType<Marker>(true), shown) << "car was created first";
  EXPECT_THAT(world().findObjectsOfType<Marker>(true), ElementsAre(shown, hidden, inHiddenParent));
}

// Two markers on one object, the first switched off: the single lookup must
// agree with the list.
TEST_F(FindTest, ObjectOfTypeLooksPastADisabledFirstComponent) {
  // A lookup that took the first Marker on each object and only then tested whether it is enabled
  // would give up on car and return null.
  GameObject& car = object("car");
  car.addComponent<Marker>()->setEnabled(false);
  Marker* enabled = car.addComponent<Marker>();
  ASSERT_THAT(world().findObjectsOfType<Marker>(), ElementsAre(enabled));
  EXPECT_EQ(world().findObjectOfType<Marker>(), enabled);
}

// Awake comes after the whole scene is built precisely so that components can
// look each other up there, whatever order the builder made them in.
class LooksUpMarker : public Component {
  CC_COMPONENT(LooksUpMarker)
 public:
  // Runs once per looker and records what it could see at that moment, so the test can judge it
  // after the scene has opened.
  void awake() override {
    foundByName = world().find("marked") != nullptr;
    foundByType = world().findObjectOfType<Marker>() != nullptr;
  }
  bool foundByName = false;
  bool foundByType = false;
};

TEST_F(WorldTest, SceneAwakeFindsObjectsAndComponentsBuiltAfterIt) {
  scenes().add("Level", [](World& w) {
    // The looker is built before the object it looks for. If awake ran as soon as the component
    // was added, "marked" would not exist yet and both flags would stay false.
    w.createObject("looker").addComponent<LooksUpMarker>();
    w.createObject("marked").addComponent<Marker>();
  });
  ASSERT_TRUE(world().openScene(0));
  auto* looker = world().findObjectOfType<LooksUpMarker>();
  ASSERT_NE(looker, nullptr);
  EXPECT_TRUE(looker->foundByName);
  EXPECT_TRUE(looker->foundByType);
}

TEST_F(WorldTest, ComponentLookupsOnAnObjectAndItsChildren) {
  GameObject& car = spawn("car");
  GameObject& seat = spawn("seat", &car);
  GameObject& hiddenSeat = spawn("hiddenSeat", &car);
  hiddenSeat.setActive(false);
  Marker* hiddenMarker = hiddenSeat.addComponent<Marker>();
  // The only Marker so far sits on an inactive child, so the plain lookup finds nothing and the
  // one that includes inactive objects finds it.
  EXPECT_EQ(car.getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(car.getComponentInChildren<Marker>(true), hiddenMarker);
  Marker* seatMarker = seat.addComponent<Marker>();
  EXPECT_EQ(car.getComponentInChildren<Marker>(), seatMarker);
  // getComponent looks at the object itself only; the markers on its children do not count.
  EXPECT_EQ(car.getComponent<Marker>(), nullptr);
  EXPECT_EQ(seat.componentByClass("Marker"), seatMarker);
  EXPECT_EQ(world().findComponentByClass("Marker"), seatMarker);
  world().destroy(*seatMarker);
  EXPECT_EQ(seat.getComponent<Marker>(), nullptr);
  // With the seat's marker gone, the lookup by class name returns the one on the inactive child.
  // Unlike the typed lookup without its argument, it does not skip inactive objects.
  EXPECT_EQ(world().findComponentByClass("Marker"), hiddenMarker);
}

// An object remembers its answers to getComponent; they must follow every
// component added or destroyed, at once.
TEST_F(WorldTest, GetComponentAnswersForTheComponentsTheObjectHasNow) {
  GameObject& car = spawn("car");
  // Asked before any component exists, so that "none" is an answer the object may have remembered
  // when the next component arrives.
  EXPECT_EQ(car.getComponent<Marker>(), nullptr);
  SpecialMarker* special = car.addComponent<SpecialMarker>();
  EXPECT_EQ(car.getComponent<Marker>(), special) << "added after a lookup that found none";
  EXPECT_EQ(car.getComponent<SpecialMarker>(), special);
  Marker* plain = car.addComponent<Marker>();
  EXPECT_EQ(car.getComponent<Marker>(), special) << "the first one still";
  world().destroy(*special);
  EXPECT_EQ(car.getComponent<Marker>(), plain) << "destroyed: the next one, before frame end";
  EXPECT_EQ(car.getComponent<SpecialMarker>(), nullptr);
  // Asked again after a frame, because the end-of-frame clean-up of the destroyed component must
  // not disturb the answer either.
  frames(1);
  EXPECT_EQ(car.getComponent<Marker>(), plain);
  world().destroy(*plain);
  EXPECT_EQ(car.getComponent<Marker>(), nullptr);
}

// ---------------------------------------------------------------------------
// Taps.

struct TapCase {
  std::string name;
  bool collider;
  // Read only when collider is true; the row without a collider just has false here.
  bool colliderEnabled;
  bool objectActive;
  bool receiverEnabled;
  bool delivered;
};

const std::vector<TapCase>& tapCases() {
  static const std::vector<TapCase> cases = {
      {"enabled collider on an active object", true, true, true, true, true},
      {"no collider", false, false, true, true, false},
      {"disabled collider", true, false, true, true, false},
      {"inactive object", true, true, false, true, false},
      {"disabled receiver", true, true, true, false, false},
  };
  return cases;
}

class TapTest : public WorldTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, ReachesEnabledComponentsOnlyThroughAnEnabledTapTarget) {
  const TapCase& c = GetParam();
  GameObject& button = spawn("button");
  Probe* receiver = button.addComponent<Probe>();
  // Each condition is varied on its own: the collider, the receiver and the object are switched
  // separately, and one of them being off is enough to stop the tap.
  if (c.collider) button.addComponent<TapCollider>()->setEnabled(c.colliderEnabled);
  receiver->setEnabled(c.receiverEnabled);
  button.setActive(c.objectActive);
  frames(1);

  world().tap(button);
  // Delivery is expected in the first of these frames. The second shows that the tap is not
  // delivered twice, since the count must be exactly 1 when it gets through.
  frames(2);
  const std::vector<std::string> all = lines();
  EXPECT_EQ(std::count(all.begin(), all.end(), "button onTap"), c.delivered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapTest, ::testing::ValuesIn(tapCases()), test::CaseName());

TEST_F(WorldTest, TapIsDeliveredInTheNextFramesInputPhaseBeforeUpdates) {
  GameObject& button = spawn("button");
  button.addComponent<Probe>();
  button.addComponent<TapCollider>();
  // One frame runs before the mark, so the lines Probe writes in it stay out of the comparison
  // below.
  frames(1, kTinyFrame);
  world().tap(button);
  markLog();
  EXPECT_TRUE(linesSinceMark().empty()) << "nothing is delivered inside tap()";
  frames(1, kTinyFrame);
  // The exact order matters here: the tap must arrive before the object's update in the same
  // frame.
  EXPECT_EQ(linesSinceMark(),
            (std::vector<std::string>{"button onTap", "button update", "button lateUpdate"}));
}

TEST_F(WorldTest, TapOnAnObjectDestroyedBeforeDeliveryIsDropped) {
  GameObject& button = spawn("button");
  button.addComponent<Probe>();
  button.addComponent<TapCollider>();
  // The tap is made while the button is still alive, and the button goes before the next frame can
  // deliver it. The waiting tap must then be dropped, not sent to an object that is gone.
  world().tap(button);
  world().destroy(button);
  frames(2);
  const std::vector<std::string> all = lines();
  EXPECT_EQ(std::count(all.begin(), all.end(), "button onTap"), 0);
}

}  // namespace
}  // namespace cc::coretest
