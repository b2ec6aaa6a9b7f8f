// Taps on world objects: what the ray through the pointer lands on.

#include <gtest/gtest.h>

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

TEST_F(PickingTest, ScreenWidgetsAreNotInTheWorld) {
  GameObject& widgetButton = widget("HudButton", {0.0f, 0.0f}, {100.0f, 100.0f});
  widgetButton.addComponent<BoxCollider>()->size = glm::vec3(1000.0f);
  EXPECT_EQ(pickAlongZ(), nullptr);
}

}  // namespace
}  // namespace cc
