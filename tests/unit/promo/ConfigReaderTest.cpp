// The configuration reader and the promotion pages on the framework's object,
// over the scripted network: what a read writes to the log and in which
// order, a launch without a configuration host, and the more-games panel's
// guard against a damaged save and a tap past its links.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "promo/LCMoreGames.h"
#include "promo/MenuAdPage.h"
#include "tests/unit/platform/net/TestPictures.h"
#include "tests/unit/promo/FrameworkFixture.h"

namespace cc::promotest {
namespace {

constexpr const char* kCommon = "https://config.test/ads2018/allcomman.xml";
constexpr const char* kCategory = "https://config.test/ads2018/Driving.xml";
constexpr const char* kGameData =
    R"(<GameData><PopUpLvls RateInLvls="2" ShareInLvls="3"/><Coins RateCoins="1" ShareCoins="2"/>)"
    R"(<AdType RotationType="1" RotationRewardType="2"/><Desc RateDesc="r" ShareDesc="s"/>)"
    R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="10"/>)"
    R"(<shareLink urlFB="https://share.test/"/><AdIn pages="1"/>)"
    R"(<moregames mgImgLink1="https://config.test/a.png" mgLinkto1="market://a"/></GameData>)";

using ConfigReader = FrameworkGame;

TEST_F(ConfigReader, WritesItsStepsInOrderAndTheParsersReasonWithTheFailure) {
  http().serve(kCommon, kGameData);
  http().serve(kCategory, "<games><common mimg=''");
  launchAgain();
  frames(3);
  EXPECT_EQ(errors(),
            (std::vector<std::string>{
                "------------------------XML Reader Start",
                "------------------------MenuAdXML Reader Start",
                "implement code",
                "------------------------ loaded",
                "---------- ReadingXmlData ------------",
                "implement code",
                "----------------Error loading :\nError parsing start element tag at offset 21",
                "------------------------ loaded",
                "---------- MenuAdXML reading stopped: no games element",
                // The picture nobody serves: the tile gets the neutral card.
                "mgImg not loaded=not found (404)",
            }));
  EXPECT_EQ(manager().AdDelay, 10);
  EXPECT_DOUBLE_EQ(manager().LastAdShownTime, -10.0);
  EXPECT_EQ(manager().MgImgList, (std::vector<std::string>{"runtime:more_games_0"}));
}

TEST_F(ConfigReader, WithoutAConfigurationHostNothingIsAskedFor) {
  useNetwork(http(), "");
  launchAgain();
  frames(2);
  EXPECT_EQ(manager().AllCommonUrl, "");
  EXPECT_EQ(count("No configuration host to get XML data"), 2);
  EXPECT_TRUE(http().requestedUrls().empty());
  EXPECT_TRUE(unexpectedErrors().empty());
}

TEST_F(ConfigReader, TheAddressesFollowTheHostAndTheGamesCategory) {
  useNetwork(http(), "https://promo.test/base");
  launchAgain();
  EXPECT_EQ(manager().AllCommonUrl, "https://promo.test/base/ads2018/allcomman.xml");
  EXPECT_EQ(manager().MenuAdUrl, "https://promo.test/base/ads2018/Driving.xml");
}

// A save whose index no rotation could have written still shows a tile, and
// a stored index at the top of the range doesn't overflow.
TEST_F(ConfigReader, TheTileRotationStartsOverOnAnyIndexItCantContinue) {
  http().serve(kCommon, kGameData);
  http().serve("https://config.test/a.png", test::pngOf(2, 2, 0x112233));
  for (const int stored : {-5, INT_MAX, INT_MIN, 0}) {
    store().setInt("LastShownMGIndex", stored);
    launchAgain();
    frames(4);
    ASSERT_TRUE(LCMoreGames::instance.get()->IsCreatedMGList) << stored;
    manager().ShowLCMoreGames();
    EXPECT_EQ(LCMoreGames::instance.get()->shownTile(), 0) << stored;
    EXPECT_EQ(store().getInt("LastShownMGIndex"), 0) << stored;
  }
}

TEST_F(ConfigReader, ATapPastTheLinksIsASceneErrorAndOpensNothing) {
  http().serve(kCommon, kGameData);
  launchAgain();
  frames(4);
  const size_t opened = services().openedUrls().size();
  LCMoreGames::instance.get()->MGBtnClick(1);
  LCMoreGames::instance.get()->MGBtnClick(-1);
  EXPECT_EQ(services().openedUrls().size(), opened);
  EXPECT_EQ(unexpectedErrors(),
            (std::vector<std::string>{"mgImg not loaded=not found (404)",
                                      "LCMoreGames on 'LCMoreGames': missing MgLinkToList[1]",
                                      "LCMoreGames on 'LCMoreGames': missing MgLinkToList[-1]"}));
}

}  // namespace
}  // namespace cc::promotest
