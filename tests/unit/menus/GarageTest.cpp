/*
 * Plays through the coaster selection screen: browsing the cars, buying them, and carrying the
 * chosen one into a level. Tests put a balance or ownership into the store first and then open the
 * screen, because that is the state the visit begins with. Ownership and coins persist in the
 * store across runs, while the choice lives in the static CoasterSlection::currentCoaster and
 * lasts for one run. Purchases are checked from several sides at once: log, balance, labels and
 * locks have to agree.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "menus/CarPriceLabel.h"
#include "menus/CoasterSlection.h"
#include "menus/LoadCurrentCart.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

class Garage : public MenuGame {
 public:
  // Coins are stored before the screen opens so that it starts with them. The log is marked last,
  // which keeps the lines written while opening out of linesSinceMark().
  void openGarage(int coins = 0) {
    store().setInt(keys::totalMoney, coins);
    open("CoasterSelection");
    markLog();
  }
  // Looks the component up on every call, so it still finds the right one after a test has opened
  // the screen again.
  CoasterSlection& garage() { return component<CoasterSlection>(); }
  // Browses with the arrows to the list position of coaster n (1 to 5).
  void browseTo(int coaster) {
    // Expects the first car to be in view, as after opening: coaster 3 takes two presses, coaster
    // 1 none. Car 6 is out of reach of the arrows and needs its thumbnail.
    for (int press = 1; press < coaster; ++press) click("NextBtn");
  }
  int coins() { return store().getInt(keys::totalMoney); }
  // Real time, as the dimming runs in it.
  void letTheContinueButtonSettle() { advance(0.25); }
};

TEST_F(Garage, TheArrowsBrowseFivePositions) {
  openGarage();
  // Four presses reach the last position, index 4; the fifth shows that the arrow stops there
  // instead of wrapping. continueIndx counts from 1, so it is indx + 1 here.
  for (int press = 0; press < 5; ++press) click("NextBtn");
  EXPECT_EQ(garage().indx, 4);
  EXPECT_EQ(garage().continueIndx, 5);
  EXPECT_EQ(CoasterSlection::currentCoaster, 5);
  EXPECT_TRUE(active("Coaster5"));
  EXPECT_FALSE(active("Coaster6"));
  // Two presses more than the way back needs, to show the stop at index 0.
  for (int press = 0; press < 6; ++press) click("PrevBtn");
  EXPECT_EQ(garage().indx, 0);
  EXPECT_EQ(garage().continueIndx, 1);
}

TEST_F(Garage, EachThumbnailSelectsItsCarAndOnlyItsPriceShows) {
  openGarage();
  click("CartEntry6");
  EXPECT_EQ(garage().continueIndx, 6);
  EXPECT_EQ(CoasterSlection::currentCoaster, 6);
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"CartEntry6"}));
  // Going through all six cars also catches a model or price left on from the car shown before.
  for (int coaster = 1; coaster <= 6; ++coaster) {
    const std::string n = std::to_string(coaster);
    EXPECT_EQ(active("Coaster" + n), coaster == 6) << coaster;
    EXPECT_EQ(active("Price" + n), coaster == 6) << coaster;
  }
  EXPECT_EQ(text("Price6"), "Midnight Dragon \u2013 30000 coins");
}

TEST_F(Garage, ALockedCarDimsContinueAndOffersTheBuyButton) {
  openGarage();
  EXPECT_FALSE(active("BuyBtn"));
  browseTo(2);
  letTheContinueButtonSettle();
  EXPECT_FLOAT_EQ(garage().continueAlpha(), 0.4f);
  EXPECT_TRUE(active("BuyBtn"));
  EXPECT_FALSE(active("ShareBtn"));
  EXPECT_FALSE(active("WatchVideoBtn"));

  const long clicks = clicksPlayed();
  click("ContinueBtn");
  // An accepted continue changes the scene within 0.35 s, so a full second is long enough to show
  // that this one was refused.
  advance(1.0);
  EXPECT_EQ(scene(), "CoasterSelection");
  EXPECT_EQ(clicksPlayed(), clicks) << "a refused continue makes no sound";

  click("PrevBtn");
  letTheContinueButtonSettle();
  EXPECT_FLOAT_EQ(garage().continueAlpha(), 1.0f);
  EXPECT_FALSE(active("BuyBtn"));
}

TEST_F(Garage, TheDimmingRunsInRealTime) {
  openGarage();
  // With the time scale at zero game time stands still, so a fade that ran on scaled time would
  // never reach 0.4.
  world().time().setTimeScale(0.0f);
  browseTo(3);
  letTheContinueButtonSettle();
  EXPECT_FLOAT_EQ(garage().continueAlpha(), 0.4f);
}

// One purchase attempt: the car's number from 1, the balance it starts with, and whether that
// balance covers the price.
struct Purchase {
  int coaster;
  int coins;
  bool buys;
};

class GaragePurchase : public Garage, public ::testing::WithParamInterface<Purchase> {};

TEST_P(GaragePurchase, TakesThePriceOnlyWhenTheBalanceCoversIt) {
  const Purchase& p = GetParam();
  openGarage(p.coins);
  browseTo(p.coaster);
  // Marks the log again so that the lines compared below come from the buy button alone and not
  // from browsing.
  markLog();
  click("BuyBtn");
  const std::string n = std::to_string(p.coaster);
  // Cars are numbered from 1 but the table starts at 0: coaster 2 is kCoasterCars[1].
  const int price = kCoasterCars[p.coaster - 1].price;
  // The first line is logged for refused attempts too; "buy now" follows only when the price is
  // taken.
  std::vector<std::string> expected{"buy coaster " + n};
  if (p.buys) expected.push_back("buy now" + n);
  EXPECT_EQ(linesSinceMark(), expected);
  EXPECT_EQ(coins(), p.buys ? p.coins - price : p.coins);
  EXPECT_EQ(text("CoinsTxt"), std::to_string(coins()));
  EXPECT_EQ(garage().isOwned(p.coaster), p.buys);
  EXPECT_EQ(active("BuyBtn"), !p.buys);
  EXPECT_EQ(active("CoasterLock" + n), !p.buys);
  // The line under the car stops asking for the price once it is paid, and
  // says the car in view is the one to ride with.
  const std::string name(kCoasterCars[p.coaster - 1].name);
  EXPECT_EQ(text("Price" + n),
            name + " \u2013 " + (p.buys ? "Selected" : std::to_string(price) + " coins"));
  // The thumbnail's own lock stays until the next visit.
  EXPECT_TRUE(active("CartLock" + n));
}

// Coaster 2 costs 5000: a balance of 5000 buys it and leaves 0, while 4999 is refused and stays
// 4999. The last case has coins to spare and checks that just the price is taken.
INSTANTIATE_TEST_SUITE_P(ExactAndOneShort, GaragePurchase,
                         ::testing::Values(Purchase{2, 5000, true}, Purchase{2, 4999, false},
                                           Purchase{5, 22000, true}, Purchase{5, 21999, false},
                                           Purchase{3, 99999, true}));

TEST_F(Garage, ABoughtCarIsUnlockedOnTheNextVisitAndNotBoughtTwice) {
  openGarage(6000);
  browseTo(2);
  click("BuyBtn");
  ASSERT_EQ(coins(), 1000);
  garage().BuyCoaster();
  EXPECT_EQ(coins(), 1000);

  // Opening the screen again rebuilds it from the store, which is when the thumbnail's lock goes.
  // The view is back at the first car, hence the second browse.
  open("CoasterSelection");
  EXPECT_FALSE(active("CartLock2"));
  EXPECT_TRUE(active("CartLock3"));
  browseTo(2);
  letTheContinueButtonSettle();
  EXPECT_FLOAT_EQ(garage().continueAlpha(), 1.0f);
  EXPECT_FALSE(active("BuyBtn"));
}

TEST_F(Garage, OnlyTheOwnedCarInViewReadsSelected) {
  store().setString(keys::coaster(3), "unlock");
  openGarage();
  browseTo(3);
  EXPECT_EQ(text("Price3"), std::string(kCoasterCars[2].name) + " \u2013 Selected");
  // The labels of the cars out of view, as they would read if shown.
  const auto standingOf = [&](const std::string& label) {
    return object(label).getComponent<CarPriceLabel>()->words();
  };
  EXPECT_EQ(standingOf("Price1"), std::string(kCoasterCars[0].name) + " \u2013 Owned");
  EXPECT_EQ(standingOf("Price2"), std::string(kCoasterCars[1].name) + " \u2013 5000 coins");
  // Stepping away from an owned car turns its label from Selected to Owned, while car 2, now in
  // view but not owned, keeps its price.
  click("PrevBtn");
  EXPECT_EQ(text("Price2"), std::string(kCoasterCars[1].name) + " \u2013 5000 coins");
  EXPECT_EQ(standingOf("Price3"), std::string(kCoasterCars[2].name) + " \u2013 Owned");
}

TEST_F(Garage, OwnershipMeansExactlyUnlock) {
  // The capital letter is the point: the stored value is compared exactly, so "Unlock" leaves the
  // car locked.
  store().setString(keys::coaster(3), "Unlock");
  openGarage();
  EXPECT_TRUE(active("CartLock3"));
  EXPECT_FALSE(garage().isOwned(3));
}

TEST_F(Garage, TheChosenCarRidesInTheLevel) {
  store().setString(keys::coaster(4), "unlock");
  openGarage();
  browseTo(4);
  click("ContinueBtn");
  advance(0.35);
  ASSERT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(CoasterSlection::currentCoaster, 4);
  open("Level2");
  // A new run: nothing chosen, the level shows the first car.
  EXPECT_TRUE(active("Coaster1"));
  EXPECT_FALSE(active("Coaster4"));

  // launch() and loadScene() stay within one run, so the static choice survives into the level;
  // open() above began a new run and lost it.
  launch("CoasterSelection");
  frame();
  browseTo(4);
  world().loadScene("Level2");
  frame();
  frame();
  EXPECT_TRUE(active("Coaster4"));
  for (int other : {1, 2, 3, 5, 6}) EXPECT_FALSE(active("Coaster" + std::to_string(other)));
}

TEST_F(Garage, TheCameraGlidesToTheViewpointOfTheCarInView) {
  openGarage();
  GameObject& camera = object("CameraObj");
  const glm::vec3 target = object("Char3MovePos").transform().position();
  browseTo(3);
  // The glide is judged by distance to the viewpoint at the start, after 0.5 s and after 3.5 s.
  // The last bound is relative: from 10 units away the camera must end within 0.1.
  const float before = glm::distance(camera.transform().position(), target);
  advance(0.5);
  const float during = glm::distance(camera.transform().position(), target);
  advance(3.0);
  const float after = glm::distance(camera.transform().position(), target);
  EXPECT_LT(during, before);
  EXPECT_LT(after, 0.01f * before);
  EXPECT_LT(
      angleBetween(camera.transform().rotation(), object("Char3MovePos").transform().rotation()),
      0.5f);
}

TEST_F(Garage, TheExitPageQuitsOrCloses) {
  openGarage();
  EXPECT_FALSE(active("ExitPage"));
  click("ExitBtn");
  EXPECT_TRUE(active("ExitPage"));
  click("ExitNoBtn");
  EXPECT_FALSE(active("ExitPage"));
  // Closing the page with No must not have asked to quit; the request comes with Yes.
  EXPECT_FALSE(services().quitRequested());
  click("ExitBtn");
  click("ExitYesBtn");
  EXPECT_TRUE(services().quitRequested());
}

TEST_F(Garage, SettingsOpenAtOnce) {
  openGarage();
  click("SettingsBtn");
  frame();
  EXPECT_EQ(scene(), "Settings");
}

TEST_F(Garage, LockAllLocksEveryCarButTheFirst) {
  openGarage();
  garage().LockAllCosasters();
  EXPECT_EQ(store().getString(keys::coaster(1)), "unlock");
  // Locking writes "lock" into the store, unlike a fresh install, where these keys are missing.
  // Both count as not owned, since ownership needs exactly "unlock".
  for (int coaster = 2; coaster <= 6; ++coaster) {
    EXPECT_EQ(store().getString(keys::coaster(coaster)), "lock");
  }
}

TEST_F(Garage, PricesMakeEachCarAGoalOfAFewLevels) {
  // Levels pay 1000 to 9000 coins; the campaign pays 88000 in all.
  int previous = 0;
  // Prices may not fall from one car to the next, and a step may be at most 9000, what the
  // best-paying level brings. The sum has to fit into the campaign's coins, so a player can own
  // every car. Changing a price or a level's reward means checking these limits again.
  int total = 0;
  for (const CoasterCar& car : kCoasterCars) {
    EXPECT_GE(car.price, previous) << car.name;
    EXPECT_LE(car.price - previous, 9000) << car.name;
    previous = car.price;
    total += car.price;
  }
  EXPECT_EQ(kCoasterCars[0].price, 0);
  EXPECT_LE(total, 88000);
}

}  // namespace
}  // namespace cc::menutest
