/*
 * Breaks one part of a scene at a time and checks that the screen reports it by name and keeps
 * working. Each test does its damage between launch() and the first frame, before the components
 * start.
 */
#include <gtest/gtest.h>

#include "level/LevelComplete.h"
#include "menus/CoasterSlection.h"
#include "menus/LevelSelection.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

// A scene that lacks a part gets an error line naming it; the step does
// nothing and the rest of the screen goes on working.
using SceneErrors = MenuGame;

TEST_F(SceneErrors, AGarageWithoutItsCameraSaysSoOnce) {
  launch("CoasterSelection");
  component<CoasterSlection>().CameraObj = nullptr;
  // Sixty frames pass, so an error written in every frame would show in the count.
  advance(1.0);
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(errorText().find("CameraObj"), std::string::npos) << errorText();
  click("NextBtn");
  EXPECT_EQ(component<CoasterSlection>().continueIndx, 2);
}

TEST_F(SceneErrors, ALevelStripWithoutPagesSaysSoOnce) {
  launch("LevelSelection");
  component<LevelSelection>().posses.clear();
  advance(1.0);
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(errorText().find("posses[0]"), std::string::npos) << errorText();
}

TEST_F(SceneErrors, ALevelCoasterDisplayLeavesTheCarsAloneForAnUnknownCoaster) {
  launch("Level1");
  // Coasters are numbered from 1 and the list from 0, so coaster 7 asks for index 6, one past the
  // six cars.
  CoasterSlection::currentCoaster = 7;
  frame();
  EXPECT_NE(errorText().find("allCoasters[6]"), std::string::npos) << errorText();
  for (int coaster = 1; coaster <= 6; ++coaster) {
    EXPECT_TRUE(active("Coaster" + std::to_string(coaster)));
  }
}

TEST_F(SceneErrors, AResultScreenWithoutOneLabelStillShowsTheOthers) {
  launch("LevelComplete");
  component<LevelComplete>().levelScoreTxt = nullptr;
  frame();
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(errorText().find("levelScoreTxt"), std::string::npos) << errorText();
  EXPECT_EQ(text("CoinsTxt"), "0");
}

}  // namespace
}  // namespace cc::menutest
