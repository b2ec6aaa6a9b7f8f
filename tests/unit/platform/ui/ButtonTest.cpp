/*
 * Exercises the button's click path: deciding whether input is accepted, then running the
 * listeners in the order they were added. Listeners are either callables or operations looked up
 * by name on a component, which a small recording component stands in for. Clicks arrive directly,
 * through a queue served by the next frame, or through the class's operation table. Several tests
 * destroy the target, the owner or the button itself to fix what happens then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// What a screen controller looks like to a button: operations by name.
class MenuActions : public Component {
  CC_COMPONENT(MenuActions)

 public:
  // Registers the names that listeners are bound by. A method left out here could not be found by
  // name, even though it is public.
  static void describe(ClassBuilder<MenuActions>& c) {
    c.op("Play", &MenuActions::Play)
        .op("OpenLevel", &MenuActions::OpenLevel)
        .op("Say", &MenuActions::Say);
  }
  void Play() { calls.push_back("Play"); }
  void OpenLevel(int level) { calls.push_back("OpenLevel " + std::to_string(level)); }
  void Say(std::string text) { calls.push_back("Say " + text); }

  // One shared record for the operations, so a test can compare both the order of calls and the
  // converted arguments.
  std::vector<std::string> calls;
};

// The panel has a default initialiser and so exists before the constructor body creates the button
// under it. The pointers do not own their components; the world does, and tests destroy them
// through it.
class ButtonTest : public test::WorldTest {
 protected:
  ButtonTest() {
    button = world().createObject("PlayBtn", &panel).addComponent<Button>();
    actions = world().createObject("Menu").addComponent<MenuActions>();
  }

  GameObject& panel = world().createObject("Panel");
  Button* button = nullptr;
  MenuActions* actions = nullptr;
};

// The defaults describe a button that works, so a case names just what differs. The designated
// initialisers must follow the order of the fields.
struct ClickCase {
  const char* name;
  bool interactable = true;
  bool componentEnabled = true;
  bool objectActive = true;
  bool parentActive = true;
  bool groupEnabled = true;
  bool groupInteractable = true;
  bool groupBlocksRaycasts = true;
  bool acts = true;
};

TEST_F(ButtonTest, ClickActsOnlyWhenTheButtonTakesInput) {
  const ClickCase cases[] = {
      {.name = "ready"},
      {.name = "not interactable", .interactable = false, .acts = false},
      {.name = "component disabled", .componentEnabled = false, .acts = false},
      {.name = "object inactive", .objectActive = false, .acts = false},
      {.name = "parent inactive", .parentActive = false, .acts = false},
      {.name = "group not interactable", .groupInteractable = false, .acts = false},
      {.name = "group lets the pointer through", .groupBlocksRaycasts = false, .acts = false},
      {.name = "disabled group counts for nothing",
       .groupEnabled = false,
       .groupInteractable = false},
  };
  // The group sits on the parent, not on the button, so its cases also show that the button looks
  // up the hierarchy.
  auto* group = panel.addComponent<CanvasGroup>();
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each state is set again for each case, so nothing left by the previous case can decide the
    // result.
    button->setInteractable(c.interactable);
    button->setEnabled(c.componentEnabled);
    button->gameObject().setActive(c.objectActive);
    panel.setActive(c.parentActive);
    group->setEnabled(c.groupEnabled);
    group->setInteractable(c.groupInteractable);
    group->setBlocksRaycasts(c.groupBlocksRaycasts);
    clicks = 0;
    // The query, the result of the click and the listener count must agree: a refused click
    // returns false and runs nothing.
    EXPECT_EQ(button->acceptsInput(), c.acts);
    EXPECT_EQ(button->click(), c.acts);
    EXPECT_EQ(clicks, c.acts ? 1 : 0);
  }
}

TEST_F(ButtonTest, ListenersRunInOrderWithTheirBoundArguments) {
  std::vector<std::string> order;
  button->addListener(Ref<Component>(actions), "Play");
  // Writes into the same record as the named operations, which makes the order across both sorts
  // of listener visible.
  button->addListener([&] { actions->calls.push_back("callable"); });
  button->addListener(Ref<Component>(actions), "OpenLevel", Value::of(7));
  // Scripts write numbers as floats; an int operation takes a whole one.
  button->addListener(Ref<Component>(actions), "OpenLevel", Value::of(3.0));
  button->addListener(Ref<Component>(actions), "Say", Value::of("hi"));

  ASSERT_TRUE(button->click());
  EXPECT_EQ(actions->calls,
            (std::vector<std::string>{"Play", "callable", "OpenLevel 7", "OpenLevel 3", "Say hi"}));
  EXPECT_TRUE(errors().empty());
}

TEST_F(ButtonTest, MisboundListenersLogAndTheOthersStillRun) {
  auto* gone = world().createObject("Gone").addComponent<MenuActions>();
  button->addListener(Ref<Component>(actions), "Nope");
  button->addListener(Ref<Component>(gone), "Play");
  button->addListener(Ref<Component>(actions), "OpenLevel", Value::of("seven"));
  // Bound without an argument although the operation needs an int. This is reported as "not
  // nothing" rather than called with a default of 0.
  button->addListener(Ref<Component>(actions), "OpenLevel");
  button->addListener(Ref<Component>(actions), "Play");
  // Destroyed after binding, so the loss can only be noticed when the click runs.
  world().destroy(gone->gameObject());

  // The click still counts as taken although four of its five listeners fail.
  ASSERT_TRUE(button->click());
  EXPECT_EQ(actions->calls, std::vector<std::string>{"Play"});
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "Button 'PlayBtn': MenuActions has no operation 'Nope'",
                          "Button 'PlayBtn': the target of 'Play' is missing",
                          "Button 'PlayBtn': MenuActions.OpenLevel takes an int, not a string",
                          "Button 'PlayBtn': MenuActions.OpenLevel takes an int, not nothing",
                      }));
}

TEST_F(ButtonTest, OwnedCallableStopsWithItsOwner) {
  int calls = 0;
  // The first argument is the owner: the callable belongs to that component's lifetime, so the
  // second click, after the owner is destroyed, must leave the count at 1.
  button->addListener(*actions, [&] { ++calls; });
  button->click();
  world().destroy(actions->gameObject());
  button->click();
  EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, ListenerMayDestroyTheButtonMidClick) {
  int later = 0;
  button->addListener([&] { world().destroy(button->gameObject()); });
  button->addListener([&] { ++later; });
  Ref<Button> ref = button;
  EXPECT_TRUE(button->click());
  // The second listener still runs, so the click must not depend on the button surviving its first
  // listener.
  EXPECT_EQ(later, 1);
  // The reference reads as empty straight after the click, before another frame has run.
  EXPECT_FALSE(ref);
  frames(1);
}

TEST_F(ButtonTest, QueuedClickArrivesInTheNextInputPhaseAndNotAfterDestruction) {
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  button->queueClick();
  // Queueing alone runs no listener.
  EXPECT_EQ(clicks, 0);
  frames(1);
  EXPECT_EQ(clicks, 1);

  button->queueClick();
  // The click is still waiting when its button goes, and it must be dropped instead of reaching a
  // destroyed object.
  world().destroy(button->gameObject());
  frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ScriptsClickThroughTheOperationTable) {
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  const ClassInfo& info = button->classInfo();
  ASSERT_NE(info.op("Click"), nullptr);
  ASSERT_TRUE(info.field("interactable")->set(button, Value::of(false)));
  // The call through the table obeys the same input check as a direct click, so the
  // non-interactable button ignores it.
  info.op("Click")->call(*button, Value::none());
  EXPECT_EQ(clicks, 0);
  info.field("interactable")->set(button, Value::of(true));
  info.op("Click")->call(*button, Value::none());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace cc
