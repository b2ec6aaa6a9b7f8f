// The render model scene builders attach to objects: shapes, the primitive
// tag the screens use, the surroundings, and the rays taps are cast along.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>

#include "platform/render/Environment.h"
#include "platform/render/RayCast.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

using RenderModelTest = test::WorldTest;

TEST(PrimitiveTag, ReadsShapeAndColourOrNothing) {
  struct Case {
    const char* tag;
    // Empty for a tag that must be refused; the colour is then not looked at.
    std::optional<PrimitiveShape> shape;
    glm::vec3 color{0.0f};
  };
  // Two hex digits make one channel out of 255, so 80 gives 128 / 255 and 2b gives 43 / 255. The
  // hash may be left out and the digits may be in either case. The refused tags have an unknown
  // shape, five digits, digits that are not hex, no colour, or no primitive prefix at all.
  const Case cases[] = {
      {"Primitive:box:#ff0000", PrimitiveShape::Box, {1.0f, 0.0f, 0.0f}},
      {"Primitive:cylinder:#00FF80", PrimitiveShape::Cylinder, {0.0f, 1.0f, 128.0f / 255.0f}},
      {"Primitive:sphere:2b2b2b", PrimitiveShape::Sphere, glm::vec3(43.0f / 255.0f)},
      {"Primitive:torus:#ffffff", std::nullopt},
      {"Primitive:box:#fffff", std::nullopt},
      {"Primitive:box:#gg0000", std::nullopt},
      {"Primitive:box", std::nullopt},
      {"MainCamera", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::optional<TaggedPrimitive> read = parsePrimitiveTag(c.tag);
    ASSERT_EQ(read.has_value(), c.shape.has_value());
    // Both sides are empty here, so there is nothing to dereference.
    if (!read) continue;
    EXPECT_EQ(read->shape, *c.shape);
    EXPECT_NEAR(read->color.r, c.color.r, 1e-6f);
    EXPECT_NEAR(read->color.g, c.color.g, 1e-6f);
    EXPECT_NEAR(read->color.b, c.color.b, 1e-6f);
  }
}

TEST_F(RenderModelTest, ShapeNamesRoundTripAndUnknownOnesAreReported) {
  auto* shape = world().createObject("Sign").addComponent<ShapeRenderer>();
  for (const char* name : {"box", "cylinder", "sphere", "capsule", "cone", "plane"}) {
    shape->setShapeName(name);
    EXPECT_EQ(shape->shapeName(), name);
  }
  // The loop ended on plane, so the refused name must leave the shape a plane and report exactly
  // one error, naming the object and the shape asked for.
  shape->setShapeName("teapot");
  EXPECT_EQ(shape->shapeName(), "plane");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0], "ShapeRenderer on 'Sign': no shape called 'teapot'");
}

TEST_F(RenderModelTest, ScriptsReachTheShapeByItsFields) {
  auto* shape = world().createObject("Crate").addComponent<ShapeRenderer>();
  const ClassInfo& info = shape->classInfo();
  ASSERT_NE(info.field("size"), nullptr);
  // Sets the field by name through the class info, then reads the member directly, which shows
  // that both reach the same storage.
  EXPECT_TRUE(info.field("size")->set(shape, Value::of(glm::vec3(2.0f, 1.0f, 3.0f))));
  EXPECT_EQ(shape->size, glm::vec3(2.0f, 1.0f, 3.0f));
  ASSERT_NE(info.op("SetShape"), nullptr);
  // The operation takes the shape by name, and the shape field gives it back as that same text.
  EXPECT_TRUE(info.op("SetShape")->call(*shape, Value::of("cone")));
  EXPECT_EQ(info.field("shape")->get(shape).stringValue, "cone");
}

TEST_F(RenderModelTest, PlaneBoundsHaveNoThickness) {
  auto* shape = world().createObject("Mat").addComponent<ShapeRenderer>();
  shape->size = {4.0f, 2.0f, 6.0f};
  shape->offset = {0.0f, 1.0f, 0.0f};
  // Half extents are half of the size, so 4, 2, 6 gives 2, 1, 3. Turning the shape into a plane
  // flattens only y, and the offset stays the centre.
  EXPECT_EQ(shape->localBounds().halfExtents, glm::vec3(2.0f, 1.0f, 3.0f));
  shape->setShape(PrimitiveShape::Plane);
  EXPECT_EQ(shape->localBounds().halfExtents, glm::vec3(2.0f, 0.0f, 3.0f));
  EXPECT_EQ(shape->localBounds().center, glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(RenderModelTest, EnvironmentKeepsItsFogInOrder) {
  auto* environment = world().createObject("Environment").addComponent<Environment>();
  // Start and end are given the wrong way round on purpose; look() has to return an end beyond the
  // start whatever the fields hold. A negative tree count comes out as zero.
  environment->fogStart = 300.0f;
  environment->fogEnd = 100.0f;
  environment->trees = -5;
  const EnvironmentLook look = environment->look();
  EXPECT_GT(look.fogEnd, look.fogStart);
  EXPECT_EQ(look.trees, 0);
  // The defaults of the component and those of EnvironmentLook must agree, so a change to one set
  // needs the same change in the other.
  EXPECT_EQ(Environment().look(), EnvironmentLook{});
}

TEST(RayCast, BoxesAndBallsAreMetAtTheirNearSide) {
  // From z -10 the near face of the unit box at z -1 is 9 away, and the near side of a ball of
  // radius 2 is 8 away.
  const Ray forward{{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}};
  EXPECT_NEAR(*rayHitsBox(forward, glm::vec3(0.0f), glm::vec3(1.0f)), 9.0f, 1e-5f);
  EXPECT_FALSE(rayHitsBox(forward, {3.0f, 0.0f, 0.0f}, glm::vec3(1.0f)));
  EXPECT_FALSE(rayHitsBox(forward, {0.0f, 0.0f, -20.0f}, glm::vec3(1.0f))) << "behind the ray";
  EXPECT_NEAR(*rayHitsSphere(forward, glm::vec3(0.0f), 2.0f), 8.0f, 1e-5f);
  EXPECT_FALSE(rayHitsSphere(forward, {0.0f, 3.0f, 0.0f}, 2.0f));
  // A ray that starts inside the ball meets it at distance zero, not at the far side.
  EXPECT_EQ(*rayHitsSphere({{0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}}, glm::vec3(0.0f), 2.0f), 0.0f);
}

TEST(RayCast, TurnedAndScaledBoxesAreMetWhereTheyAre) {
  const Ray down{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
  // Each glm call multiplies on the right, so a point is scaled first, then turned, then moved.
  // The half extent 0.5 becomes 2 along x, the turn puts it along y, and the move up by 2 makes it
  // 0 to 4, hence a hit 6 below the start at 10.
  glm::mat4 frame = glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f});
  frame = glm::rotate(frame, glm::radians(90.0f), {0.0f, 0.0f, 1.0f});
  frame = glm::scale(frame, {4.0f, 1.0f, 1.0f});
  // Turned upright, the box reaches from y 0 to y 4.
  EXPECT_NEAR(*rayHitsBoxIn(down, frame, glm::vec3(0.0f), glm::vec3(0.5f)), 6.0f, 1e-4f);
  // A frame scaled to nothing cannot be inverted to bring the ray into the box's space, so the
  // answer has to be a miss.
  EXPECT_FALSE(rayHitsBoxIn(down, glm::scale(glm::mat4(1.0f), glm::vec3(0.0f)), glm::vec3(0.0f),
                            glm::vec3(0.5f)));
}

TEST(RayCast, ScreenCentreLooksAlongTheCamera) {
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const Ray ray = rayThroughScreen({0.0f, 0.0f}, view, projection);
  EXPECT_NEAR(ray.direction.z, -1.0f, 1e-4f);
  // The ray starts on the near plane, not at the eye: 5 - 0.3 = 4.7.
  EXPECT_NEAR(ray.origin.z, 4.7f, 1e-3f);
  const Ray up = rayThroughScreen({0.0f, 1.0f}, view, projection);
  // A screen y of 1 is the top edge, half of the 60 degree vertical field of view. The camera
  // looks along negative z, so z is negated to measure the angle from straight ahead.
  EXPECT_NEAR(glm::degrees(std::atan2(up.direction.y, -up.direction.z)), 30.0f, 1e-2f);
}

}  // namespace
}  // namespace cc
