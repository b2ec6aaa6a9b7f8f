/*
 * Checks the loading screen from its arithmetic up to whole scene changes. The value tests call
 * the static functions of Loading without a world, while the scene tests run it through MenuGame.
 * In those, launch() only opens the scene and the first frame() starts its controller, so a test
 * that wants a certain target sets the static nextlevel between the two calls. Advancing the clock
 * then lets the load begin, move the bar and text, and replace the scene.
 */
#include <gtest/gtest.h>

#include "menus/Loading.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

// Bar and text follow different laws: the bar is progress times 1.15, the percentage is progress
// times 111.5, and both stop at full. At 0.87 the bar is already full while the text, from 97.005,
// still reads 97%.
struct ProgressCase {
  float progress;
  float bar;
  const char* text;
};

class LoadingLaw : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LoadingLaw, BarRunsAheadAndTextIsCappedAtFull) {
  const ProgressCase& c = GetParam();
  EXPECT_FLOAT_EQ(Loading::barFill(c.progress), c.bar);
  EXPECT_EQ(Loading::percentText(c.progress), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LoadingLaw,
    ::testing::Values(ProgressCase{0.0f, 0.0f, "0%"},
                      // 55.75 rounds up.
                      ProgressCase{0.5f, 0.575f, "56%"},
                      // 1.0005 is clamped to a full bar.
                      ProgressCase{0.87f, 1.0f, "97%"}, ProgressCase{0.9f, 1.0f, "100%"},
                      // This progress gives exactly 55.5 in 32-bit floats.
                      ProgressCase{0x1.fdb43ap-2f, 0x1.fdb43ap-2f * 1.15f, "56%"},
                      // 111.5 would read 112%.
                      ProgressCase{1.0f, 1.0f, "100%"}));

// The label rounds to the nearest whole number, with ties going to the even one, so 54.5 goes down
// and 55.5 goes up. 54.5000038 is the next 32-bit float above 54.5 and no longer a tie.
TEST(LoadingLabel, ExactHalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(Loading::percentLabel(54.5f), "54%");
  EXPECT_EQ(Loading::percentLabel(55.5f), "56%");
  EXPECT_EQ(Loading::percentLabel(54.5000038f), "55%");
  EXPECT_EQ(Loading::percentLabel(100.49f), "100%");
  EXPECT_EQ(Loading::percentLabel(111.5f), "100%");
}

using LoadingScreen = MenuGame;

TEST_F(LoadingScreen, ShowsNothingUntilTheLoadStartsThenFollowsIt) {
  launch("Loading");
  Loading::nextlevel = "Level2";
  frame();
  Loading& loading = component<Loading>();
  EXPECT_EQ(Loading::instance.get(), &loading);
  EXPECT_EQ(loading.AsyncOperationObj, nullptr);
  EXPECT_EQ(text("ProgressTxt"), "");

  advance(0.1);
  ASSERT_NE(loading.AsyncOperationObj, nullptr);
  EXPECT_EQ(loading.AsyncOperationObj->sceneName(), "Level2");

  advance(0.25);
  // Read before the frame, because that is the value the frame will draw. Being above zero keeps
  // the comparisons below from passing on an untouched bar.
  const float progress = loading.AsyncOperationObj->progress();
  ASSERT_GT(progress, 0.0f);
  ASSERT_LT(progress, 0.9f);
  frame();
  const float shown = loading.AsyncOperationObj->progress();
  // The display of a frame shows the progress the load had at its start.
  EXPECT_FLOAT_EQ(loading.progressScaleValue, Loading::barFill(progress));
  EXPECT_FLOAT_EQ(loading.fillBar.get()->fillAmount(), Loading::barFill(progress));
  EXPECT_EQ(text("ProgressTxt"), Loading::percentText(progress));
  EXPECT_GT(shown, progress);

  advance(0.5);
  EXPECT_EQ(scene(), "Level2");
}

TEST_F(LoadingScreen, WithoutANextSceneOpensTheMenu) {
  open("Loading");
  EXPECT_EQ(Loading::nextlevel, "Menu");
  advance(1.0);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(LoadingScreen, AnEmptyNextSceneAlsoOpensTheMenu) {
  launch("Loading");
  Loading::nextlevel = "";
  frame();
  advance(1.0);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(LoadingScreen, InstanceFindsTheControllerOfTheSceneAndCachesIt) {
  open("Menu");
  // A scene without the controller yields null, and that miss must not stick: the same call has to
  // succeed once the loading scene is open.
  EXPECT_EQ(Loading::Instance(world()), nullptr);
  open("Loading");
  Loading* found = Loading::Instance(world());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(Loading::_instance.get(), found);
}

TEST_F(LoadingScreen, RunsWithoutAdManagerOrBanner) {
  launchWithoutFramework("Loading");
  frame();
  advance(1.0);
  EXPECT_EQ(errorCount(), 0) << errorText();
}

}  // namespace
}  // namespace cc::menutest
