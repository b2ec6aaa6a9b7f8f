// The rating popup's stars and buttons, its payment, and the rate button.

#include <ostream>

#include "platform/ui/Button.h"
#include "social/RateBtnHandler.h"
#include "social/RatePage.h"
#include "tests/unit/social/SocialGame.h"

namespace cc::socialtest {
namespace {

// Opens the rating popup through the ad manager, presses its stars and buttons by direct calls,
// and checks the stored IsRated mark, the opened links and the money. The last tapped star decides
// which button is offered: the store button leads to the game's page and a delayed payment, the
// thank-you button only records the rating. A rate button on the menu listens for that record
// through RatePage's static callback. page() reads the popup's static instance, so a case must
// launch first.
RatePage& page() {
  return *RatePage::instance.get();
}

// An empty reference counts as not shown, so an unset object can't crash a check.
bool shown(const Ref<GameObject>& object) {
  return object && object.get()->activeSelf();
}

// Keeps the order of FillStars, so star 1 is entry 0. Comparing with a five-entry vector also
// checks that there are five stars.
std::vector<bool> litStars() {
  std::vector<bool> lit;
  for (const Ref<GameObject>& star : page().FillStars) lit.push_back(shown(star));
  return lit;
}

// Taps made in order and the state after the last one. Lights add up over the taps while the
// button follows only the last tap: {5, 2} keeps five stars lit and offers the thank-you button.
struct StarCase {
  std::vector<int> taps;
  std::vector<bool> lit;
  bool rateButton;  // else the thank-you button
};

std::ostream& operator<<(std::ostream& out, const StarCase& c) {
  out << "taps";
  for (int tap : c.taps) out << ' ' << tap;
  return out;
}

class Stars : public SocialGame, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, LightTheStarsAndOfferTheStoreFromFour) {
  const StarCase& c = GetParam();
  launchIntoMenu();
  manager().ShowRatePopUp();
  ASSERT_TRUE(page().isShown());
  EXPECT_EQ(litStars(), std::vector<bool>(5, false));
  for (int tap : c.taps) page().StarClick(tap);
  EXPECT_EQ(litStars(), c.lit);
  EXPECT_EQ(shown(page().RateBtn), c.rateButton);
  // Together with the check above, this requires exactly one of the two buttons after a tap.
  EXPECT_EQ(shown(page().ThankYouBtn), !c.rateButton);
}

INSTANTIATE_TEST_SUITE_P(RatePage, Stars,
                         ::testing::Values(StarCase{{1}, {true, false, false, false, false}, false},
                                           StarCase{{3}, {true, true, true, false, false}, false},
                                           StarCase{{4}, {true, true, true, true, false}, true},
                                           StarCase{{5}, {true, true, true, true, true}, true},
                                           // Stars above a lower tap keep their light.
                                           StarCase{{5, 2}, {true, true, true, true, true}, false},
                                           StarCase{
                                               {2, 4}, {true, true, true, true, false}, true}));

using Rating = SocialGame;

TEST_F(Rating, OpeningAgainPutsOutTheStarsAndShowsTheRemoteText) {
  launchIntoMenu();
  manager().RateDesc = "Five stars keep the coasters running";
  manager().ShowRatePopUp();
  // Leaves five lit stars and a visible store button behind, so that the second opening has
  // something to reset.
  page().StarClick(5);
  page().Close();
  manager().ShowRatePopUp();
  EXPECT_EQ(litStars(), std::vector<bool>(5, false));
  EXPECT_FALSE(shown(page().RateBtn));
  EXPECT_FALSE(shown(page().ThankYouBtn));
  EXPECT_EQ(page().Desc.get()->text(), "Five stars keep the coasters running");
}

TEST_F(Rating, TheStoreButtonRecordsOpensTheGamesPageAndPaysTwoSecondsLater) {
  launchIntoMenu();
  manager().RateCoins = 50;
  manager().ShowRatePopUp();
  page().StarClick(5);
  const int before = money();
  page().RateClick();
  EXPECT_FALSE(page().isShown());
  // The mark and the link are checked before time moves on: both happen at the press, and only the
  // coins wait.
  EXPECT_EQ(store().getString("IsRated"), "true");
  EXPECT_EQ(services().openedUrls().back(), "market://details?id=com.coasterconductor.game");
  advance(1.9);
  EXPECT_EQ(money(), before);
  // The wait runs on the ad manager, whatever scene comes next.
  world().loadScene("Elsewhere");
  // Brings the total wait to 2.1 s, now in another scene, so a payment tied to the menu's objects
  // would be lost.
  advance(0.2);
  EXPECT_EQ(money(), before + 50);
}

TEST_F(Rating, ThankingRecordsTheRatingWithoutTheStoreOrCoins) {
  launchIntoMenu();
  manager().RateCoins = 50;
  // Counted beforehand so that any link opened by thanking would show as a difference.
  const size_t links = services().openedUrls().size();
  manager().ShowRatePopUp();
  page().StarClick(3);
  page().ThankYouClick();
  advance(3.0);
  EXPECT_EQ(store().getString("IsRated"), "true");
  EXPECT_EQ(services().openedUrls().size(), links);
  EXPECT_EQ(money(), 0);
  // With the rating stored, the level-3 check no longer brings up a popup.
  EXPECT_FALSE(manager().CheckAndDisplayPopUp(3));
}

TEST_F(Rating, NothingIsPaidWithoutRatingCoinsAndClosingLeavesTheGameUnrated) {
  launchIntoMenu();
  // RateCoins is left as the launch sets it, and with that value the store button records the
  // rating but pays nothing.
  manager().ShowRatePopUp();
  page().Close();
  EXPECT_FALSE(store().hasKey("IsRated"));
  manager().ShowRatePopUp();
  page().StarClick(4);
  page().RateClick();
  advance(3.0);
  EXPECT_EQ(money(), 0);
  EXPECT_EQ(store().getString("IsRated"), "true");
}

// A screen with a rate button, as the menus place it.
void addRateButton(World& world) {
  GameObject& object = world.createObject("RateUsBtn");
  object.addComponent<Button>();
  object.addComponent<RateBtnHandler>();
}

TEST_F(Rating, TheRateButtonOpensThePopupAndGreysOutOnceRatedThroughIt) {
  onMenu(addRateButton);
  launchIntoMenu();
  click("RateUsBtn");
  ASSERT_TRUE(page().isShown());
  page().StarClick(2);
  page().ThankYouClick();
  // No frame runs between the thank-you press and this check, so the greying must happen during
  // the press, through the callback.
  EXPECT_FALSE(world().find("RateUsBtn")->getComponent<Button>()->interactable());
}

TEST_F(Rating, ARateButtonMadeAfterTheRatingStartsGreyedOut) {
  store().setString("IsRated", "true");
  onMenu(addRateButton);
  launchIntoMenu();
  Button* button = world().find("RateUsBtn")->getComponent<Button>();
  EXPECT_FALSE(button->interactable());
  // A handler that starts after the rating attaches no click action at all, besides greying the
  // button.
  EXPECT_EQ(button->listenerCount(), 0u);
}

TEST_F(Rating, AHiddenRateButtonHearsNothingAndADestroyedOneIsForgotten) {
  onMenu(addRateButton);
  launchIntoMenu();
  GameObject* object = world().find("RateUsBtn");
  // Hidden before the rating is given. The popup is then opened through the manager, because a
  // hidden button can't be clicked.
  object->setActive(false);
  manager().ShowRatePopUp();
  page().ThankYouClick();
  // The game is rated by now, yet the button is unchanged, which shows that the hidden handler did
  // not receive the callback.
  EXPECT_TRUE(object->getComponent<Button>()->interactable());
  world().destroy(*object);
  // Lets the destruction take effect. The callback is static and outlives the scene's objects, so
  // a subscription left behind would point to a destroyed handler.
  frame();
  EXPECT_FALSE(RatePage::RateSuccessCallBack.hasSubscribers());
}

}  // namespace
}  // namespace cc::socialtest
