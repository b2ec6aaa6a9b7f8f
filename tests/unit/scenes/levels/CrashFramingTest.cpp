// What the chase camera shows of a crash: the lead car near, in the middle of
// the picture and the right way up, all the way from the crash to the failure
// scene, however the wreck flies and tumbles.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "level/WreckDebris.h"
#include "platform/core/World.h"
#include "ride/SmoothFollow.h"
#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/unit/scenes/levels/LevelWorld.h"

namespace cc::leveltest {
namespace {

using test::PrintTo;

struct CrashCase {
  std::string name;
  int level;
  float lever;  // at 60 frames per second the lever sets half its value
  const char* crashLine;
};

class CrashFraming : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashFraming, TheLeadCarStaysNearAndInTheMiddleOfThePicture) {
  const CrashCase& c = GetParam();
  LevelWorld run(c.level);
  run.playOpening();
  run.drag(c.lever);
  ASSERT_TRUE(run.until([&] { return run.count(c.crashLine) > 0; }, 60.0));
  const GameObject* camera = run.world().findWithTag(tags::kMainCamera);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->getComponent<SmoothFollow>()->isFramingWreck());
  const GameObject& lead = run.object(names::kLeadCar);

  float farthest = 0.0f;
  float widestAngle = 0.0f;
  float mostRoll = 0.0f;
  for (int frame = 0; frame < 175 && !run.leftTheLevel(); ++frame) {
    run.frame();
    // The middle of the car's tub.
    const glm::vec3 car = lead.transform().transformPoint({0.0f, 0.75f, 0.0f});
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 looking = camera->transform().forward();
    const float apart = glm::length(car - eye);
    farthest = std::max(farthest, apart);
    const float cosine = glm::dot(looking, (car - eye) / apart);
    widestAngle = std::max(widestAngle, glm::degrees(std::acos(std::min(cosine, 1.0f))));
    // Level: the picture's right runs along the horizon.
    const glm::vec3 right = camera->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    mostRoll = std::max(mostRoll, glm::degrees(std::asin(std::min(std::abs(right.y), 1.0f))));
    EXPECT_GT(eye.y, 0.3f) << "above the ground, frame " << frame;
  }
  EXPECT_LE(farthest, 6.0f);
  EXPECT_GE(farthest, 2.0f);
  // Within the 60 degree picture's middle, and the horizon level.
  EXPECT_LE(widestAngle, 20.0f);
  EXPECT_LE(mostRoll, 10.0f);
  // Pieces broke off the lead car as it came off the rails.
  EXPECT_GE(lead.getComponent<WreckDebris>()->pieceCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashFraming,
                         testing::Values(CrashCase{"Level4Crest", 4, 180.0f, "crashed"},
                                         CrashCase{"Level6Hairpin", 6, 200.0f, "crashed"}),
                         test::CaseName());

}  // namespace
}  // namespace cc::leveltest
