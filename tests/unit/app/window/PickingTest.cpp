// Taps on world objects: what the ray through the pointer lands on.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/input/WorldPicking.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/unit/app/window/WindowFixture.h"

namespace cc {
namespace {

// A tap target that is not a collider (a stand-in from before physics).
class Pad : public Component {
  CC_COMPONENT(Pad)
 public:
  bool isTapTarget() const override { return true; }
};

// A world button: it acts on a tap, as the ride's board and the menus' cars do.
class WorldButton : public Component {
  CC_COMPONENT(WorldButton)
 public:
  bool answersTaps() const override { return true; }
};

class PickingTest : public test::WindowWorldTest {
 protected:
  GameObject& place(std::string name, const glm::vec3& at) {
    GameObject& object = world().createObject(std::move(name));
    object.transform().setPosition(at);
    return object;
  }
  GameObject* pickAlongZ(float x = 0.0f, float y = 0.0f) {
    return pickTapTarget(world(), {{x, y, -50.0f}, {0.0f, 0.0f, 1.0f}});
  }
};

TEST_F(PickingTest, NearestColliderAlongTheRayIsTapped) {
  GameObject& far = place("FarButton", {0.0f, 0.0f, 10.0f});
  far.addComponent<BoxCollider>();
  GameObject& near = place("NearButton", {0.0f, 0.0f, 2.0f});
  near.addComponent<SphereCollider>()->radius = 0.5f;
  EXPECT_EQ(pickAlongZ(), &near);
  EXPECT_EQ(pickAlongZ(0.0f, 0.8f), nullptr) << "above the ball, below nothing";
  near.setActive(false);
  EXPECT_EQ(pickAlongZ(), &far);
  far.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(pickAlongZ(), nullptr);
}

TEST_F(PickingTest, ColliderSizeFollowsTheObjectsScale) {
  GameObject& wide = place("Wide", {0.0f, 0.0f, 5.0f});
  wide.addComponent<BoxCollider>();
  EXPECT_EQ(pickAlongZ(1.5f), nullptr);
  wide.transform().setLocalScale({4.0f, 1.0f, 1.0f});
  EXPECT_EQ(pickAlongZ(1.5f), &wide);
}

TEST_F(PickingTest, TargetsWithoutAColliderAreMetAtTheirShape) {
  GameObject& sign = place("Sign", {0.0f, 0.0f, 5.0f});
  sign.addComponent<Pad>();
  auto* shape = sign.addComponent<ShapeRenderer>();
  shape->size = {6.0f, 1.0f, 1.0f};
  EXPECT_EQ(pickAlongZ(2.5f), &sign);
  EXPECT_EQ(pickAlongZ(3.5f), nullptr);
  // Shapes alone are scenery: nothing to tap without a target.
  place("Rock", {0.0f, 0.0f, 1.0f}).addComponent<ShapeRenderer>();
  EXPECT_EQ(pickAlongZ(), &sign);
}

// The level-5 board stands ahead of the train: between it and the chase
// camera are the cars' colliders and the trigger volume the train stands in.
TEST_F(PickingTest, AButtonBehindCollidersThatOnlyStandInTheWayIsTapped) {
  GameObject& volume = place("AiBrakeTrigger", {0.0f, 0.0f, -40.0f});
  auto* trigger = volume.addComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = glm::vec3(30.0f);
  place("Cart1", {0.0f, 0.0f, 0.0f}).addComponent<BoxCollider>()->size = {2.0f, 2.0f, 3.0f};
  GameObject& close = place("closeAiHelp", {0.0f, 0.0f, 8.0f});
  close.addComponent<BoxCollider>()->size = {0.8f, 0.5f, 0.2f};
  close.addComponent<WorldButton>();
  EXPECT_EQ(pickAlongZ(), &close) << "the ray starts inside the volume and crosses the car";
  // Beside the button the nearest collider still takes the tap, as before.
  EXPECT_EQ(pickAlongZ(0.0f, 0.8f), &volume);
  // Of two buttons in line the nearer one is tapped.
  GameObject& nearer = place("NearerButton", {0.0f, 0.0f, 4.0f});
  nearer.addComponent<BoxCollider>();
  nearer.addComponent<WorldButton>();
  EXPECT_EQ(pickAlongZ(), &nearer);
  nearer.getComponent<WorldButton>()->setEnabled(false);
  EXPECT_EQ(pickAlongZ(), &close) << "a disabled button is only a collider";
}

// A controller has no pointer: A presses the world button nearest the middle
// of the view, never one behind the camera or off the screen.
TEST_F(PickingTest, WithoutAPointerTheButtonInViewNearestTheMiddleIsPressed) {
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), {0, 1, 0});
  const glm::mat4 viewProjection =
      glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f) * view;
  auto button = [&](std::string name, const glm::vec3& at) -> GameObject& {
    GameObject& object = place(std::move(name), at);
    object.addComponent<BoxCollider>()->isTrigger = true;
    object.addComponent<WorldButton>();
    return object;
  };
  EXPECT_EQ(tapTargetInView(world(), viewProjection), nullptr);
  place("Cart1", {0.0f, 0.0f, 5.0f}).addComponent<BoxCollider>();
  EXPECT_EQ(tapTargetInView(world(), viewProjection), nullptr) << "a car is no button";
  button("Behind", {0.0f, 0.0f, -8.0f});
  button("OffScreen", {40.0f, 0.0f, 8.0f});
  EXPECT_EQ(tapTargetInView(world(), viewProjection), nullptr);
  GameObject& aside = button("Aside", {3.0f, 1.0f, 10.0f});
  EXPECT_EQ(tapTargetInView(world(), viewProjection), &aside);
  GameObject& middle = button("Middle", {0.5f, 0.0f, 10.0f});
  EXPECT_EQ(tapTargetInView(world(), viewProjection), &middle);
  middle.setActive(false);
  EXPECT_EQ(tapTargetInView(world(), viewProjection), &aside);
}

TEST_F(PickingTest, ScreenWidgetsAreNotInTheWorld) {
  GameObject& widgetButton = widget("HudButton", {0.0f, 0.0f}, {100.0f, 100.0f});
  widgetButton.addComponent<BoxCollider>()->size = glm::vec3(1000.0f);
  EXPECT_EQ(pickAlongZ(), nullptr);
}

}  // namespace
}  // namespace cc
