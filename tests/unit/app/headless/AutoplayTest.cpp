// The autoplay modes: their options, one level from a fresh start, and the
// campaign's road through the menus, the garage and the last level.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/Autoplay.h"
#include "app/headless/CommandLine.h"
#include "menus/LevelSelection.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "state/SavedKeys.h"

namespace cc {
namespace {

// One command line and what parsing it should give. A row with an error is judged by its message
// alone, so its autoplay and level values are never compared.
struct OptionsCase {
  std::vector<std::string> arguments;
  bool autoplay;
  int level;
  std::string error;
};

class AutoplayOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(AutoplayOptions, ParseOrSayWhatIsWrong) {
  const OptionsCase& c = GetParam();
  const CommandLine parsed = parseCommandLine(c.arguments);
  EXPECT_EQ(parsed.error, c.error);
  // After an error the options are not looked at, so the table settles nothing about what they
  // hold then.
  if (c.error.empty()) {
    EXPECT_EQ(parsed.options.mode, Mode::Headless);
    EXPECT_EQ(parsed.options.autoplay, c.autoplay);
    EXPECT_EQ(parsed.options.level, c.level);
  }
}

// The accepted rows cover both spellings, "--level 7" and "--level=15", and options in a different
// order. Level 0 there is what parsing leaves when no --level is given; it can't be mistaken for a
// choice, as 0 itself is refused. The refused numbers stand just outside the range at either end,
// 0 and 16, and a missing value is reported as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AutoplayOptions,
    ::testing::Values(
        OptionsCase{{"--headless", "--autoplay"}, true, 0, ""},
        OptionsCase{{"--headless", "--autoplay", "--level", "7"}, true, 7, ""},
        OptionsCase{{"--autoplay", "--level=15", "--headless"}, true, 15, ""},
        OptionsCase{{"--autoplay"}, false, 0, "--autoplay plays headless; add --headless"},
        OptionsCase{{"--headless", "--level", "3"},
                    false,
                    0,
                    "--level chooses the level that --autoplay plays; add --autoplay"},
        OptionsCase{{"--headless", "--autoplay", "--level", "16"},
                    false,
                    0,
                    "--level needs a level number from 1 to 15, got '16'"},
        OptionsCase{{"--headless", "--autoplay", "--level", "0"},
                    false,
                    0,
                    "--level needs a level number from 1 to 15, got '0'"},
        OptionsCase{{"--headless", "--autoplay", "--level"},
                    false,
                    0,
                    "--level needs a level number from 1 to 15, got ''"},
        OptionsCase{{"--headless", "--autoplay=yes"}, false, 0, "--autoplay takes no value"},
        OptionsCase{{"--headless", "--autoplay", "--script", "a.scn"},
                    false,
                    0,
                    "--autoplay and --script don't go together: the game plays itself or a "
                    "scenario"}));

// The game as the binary has it, on a memory store, the driver on and its
// account in a string.
class Game {
 public:
  // The driver is switched on before autopilot() is dereferenced. Its reporter writes to the same
  // account that the tests pass to the play functions, so the driver's lines and the level's or
  // campaign's lines end up in one string.
  Game() : app_(AppSettings{}, services_, std::make_unique<MemoryStore>()), account_(out_) {
    app_.setAutopilot(true);
    app_.autopilot()->setReporter(account_.reporter());
  }
  App& app() { return app_; }
  PlayByPlay& account() { return account_; }
  std::string told() const { return out_.str(); }
  // One call plays one frame. The function holds a pointer to this Game, so it must not be used
  // after the Game is gone.
  FrameStep step() {
    return [this] { app_.frame(); };
  }

 private:
  // The order of these members matters: they are constructed as declared, whatever the initializer
  // list says. app_ is built from services_ and account_ from out_, so each source has to stand
  // before its user.
  HeadlessServices services_;
  App app_;
  std::ostringstream out_;
  PlayByPlay account_;
};

TEST(LevelAutoplay, CompletesAFreshStartAndTellsTheRide) {
  Game game;
  World& world = game.app().launch("Level4");
  // The scene is launched directly, without a choice in level selection, so the test sets the
  // choice itself to match. The variable is static and keeps its value from one test to the next
  // in the same process.
  LevelSelection::selectedLevel = 4;
  // The last argument limits how long the driver may try: 300 is ample for this level, while the
  // next test gives 20 to make it give up.
  const LevelOutcome outcome = playLoadedLevel(world, game.step(), 4, game.account(), 300.0);
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(outcome.endedIn, "LevelComplete");
  EXPECT_EQ(outcome.coins, 3000);
  EXPECT_EQ(outcome.score, 3000);
  EXPECT_GT(outcome.parkedAfter, 6.0);
  // The level ends about 4 seconds after the train has parked; anything from 3.95 to 4.05 passes.
  EXPECT_NEAR(outcome.seconds - outcome.parkedAfter, 4.0, 0.05);
  EXPECT_FALSE(outcome.countdownLeft.empty());
  const std::string told = game.told();
  // Each fragment is searched for in the whole account, so their order is not checked. The lever
  // reads twice the speed: 170 stands for 85 km/h.
  for (const char* line :
       {"] level 4 begins", "] driver: the ride starts, countdown ",
        "] driver: lever 170 (85 km/h): speed check at ", "] driver: station 1 reached",
        "] driver: sets off again", "] the game says \"parked\"", "] level 4 completed in "}) {
    EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;
  }
}

TEST(LevelAutoplay, GivesUpWhenTheLevelRunsOutOfTime) {
  Game game;
  World& world = game.app().launch("Level3");
  LevelSelection::selectedLevel = 3;
  const LevelOutcome outcome = playLoadedLevel(world, game.step(), 3, game.account(), 20.0);
  EXPECT_FALSE(outcome.completed);
  // endedIn holds the name of the scene that ended the level, such as "LevelComplete" above; it
  // stays empty when the driver gives up first.
  EXPECT_TRUE(outcome.endedIn.empty());
  EXPECT_NE(game.told().find("the driver gives up"), std::string::npos);
}

// The end of the campaign from a saved game at level 14: the coins already
// buy the next coaster, so level selection's Back leads to the garage
// first; after level 14 Continue leads to the garage, where nothing more is
// affordable; level 15 ends in the menu. The summary's totals agree with the
// store.
TEST(Campaign, PlaysOnFromTheSavedGameThroughTheGarageToTheMenu) {
  Game game;
  KeyValueStore& store = game.app().store();
  // The save is written before launch(), so the game starts from it. With coasters 1 to 3
  // unlocked, the next to buy is number 4, and its 15000 is within the 16000 coins.
  store.setInt(keys::unlockLevels, 14);
  store.setInt(keys::totalMoney, 16000);
  store.setInt(keys::totalScore, 70000);
  for (int coaster = 1; coaster <= 3; ++coaster) store.setString(keys::coaster(coaster), "unlock");
  World& world = game.app().launch();
  const CampaignOutcome outcome =
      playCampaign(world, game.step(), game.account(), &game.app().ads());
  const bool agree = printCampaignSummary(outcome, world, game.account());
  // Read only after the summary has been printed, because the last fragments looked for below are
  // the summary's own lines.
  const std::string told = game.told();

  EXPECT_TRUE(outcome.finished) << told;
  EXPECT_TRUE(agree) << told;
  // An assertion that stops the test, since the lines below index both levels.
  ASSERT_EQ(outcome.levels.size(), 2u);
  EXPECT_EQ(outcome.levels[0].level, 14);
  EXPECT_EQ(outcome.levels[1].level, 15);
  EXPECT_EQ(outcome.coastersBought, std::vector<int>{4});
  EXPECT_EQ(outcome.coinsSpent, 15000);
  // The new coaster already rides level 14, so it was bought before that level and not after it.
  EXPECT_EQ(outcome.levels[0].coaster, 4);
  EXPECT_EQ(world.sceneName(), "Menu");
  // A saved game from before the welcome gift gets it on this launch.
  EXPECT_EQ(outcome.coinsRewarded, 500);
  // This comes to 10500 coins. The 9000 earned on the two levels also goes into the score, from
  // 70000 to 79000, while the gift and the purchase leave the score alone.
  EXPECT_EQ(store.getInt(keys::totalMoney), 16000 - 15000 + 9000 + 500);
  EXPECT_EQ(store.getInt(keys::totalScore), 79000);
  for (const char* line :
       {"main menu: Play", "level selection: Back, to the garage", "garage: bought Golden Eagle",
        "garage: ride Golden Eagle", "level selection: level 14", "level complete: Continue",
        "screen: CoasterSelection", "level selection: level 15", "the game says \"game complete\"",
        "welcome gift: Claim", "welcome gift: +500 coins", "The campaign is complete.",
        "Coins: 16000 at the start, earned 9000, rewards 500, spent 15000"}) {
    EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;
  }
}

}  // namespace
}  // namespace cc
