// The follow panel's rotation over the networks not followed yet, its
// buttons, and the single-button handlers.

#include <limits>
#include <ostream>

#include "platform/ui/Text.h"
#include "social/FBLikeHandler.h"
#include "social/FBShareHandler.h"
#include "social/SocialBtnsController.h"
#include "tests/unit/social/SocialGame.h"

namespace cc::socialtest {
namespace {

constexpr const char* kUsedKeys[] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
// Must keep the order of kUsedKeys, because tests pair a position in one array with the same
// position in the other.
constexpr const char* kButtons[] = {"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"};

// The follow panel as a screen holds it: four buttons with their coin texts.
void addPanel(World& world) {
  // Active as the screen opens: it shows its first button at once.
  GameObject& panel = world.createObject("SocialPanel");
  auto* controller = panel.addComponent<SocialBtnsController>();
  // Pointers to the controller's own fields let one loop fill them. Both lists follow the order of
  // kButtons, since the same i picks the name, the button and the text.
  std::vector<Ref<GameObject>*> buttons{&controller->FacebookBtn, &controller->YoutubeBtn,
                                        &controller->TwitterBtn, &controller->InstagramBtn};
  std::vector<Ref<Text>*> texts{&controller->FBCoinsTxt, &controller->YoutubeCoinsTxt,
                                &controller->TwitterCoinsTxt, &controller->InstagramCoinsTxt};
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject& button = world.createObject(kButtons[i], &panel);
    button.addComponent<Button>();
    *buttons[i] = &button;
    *texts[i] =
        world.createObject(std::string(kButtons[i]) + "Coins", &button).addComponent<Text>();
  }
  // The four amounts differ, so a text or a payment taken from the wrong network shows up as a
  // wrong number.
  controller->FBRewardCoins = 10;
  controller->YoutubeRewardCoins = 20;
  controller->TwitterRewardCoins = 100;
  controller->InstagramRewardCoins = 40;
}

class Panel : public SocialGame {
 protected:
  // Only stores the builder; the panel comes into being when launchIntoMenu reaches the menu, so
  // panel() must not be called before that.
  void SetUp() override { onMenu(addPanel); }

  SocialBtnsController& panel() { return *SocialBtnsController::instance.get(); }
  // Shows the panel as a screen does, by activating it.
  void display() {
    // The panel is already active once the menu is open, so it has to be switched off first for
    // the second call to count as an opening and move the rotation on.
    GameObject& object = panel().gameObject();
    object.setActive(false);
    object.setActive(true);
  }
  // The one button showing: its name, or "none".
  std::string showing() {
    std::string found = "none";
    int count = 0;
    // Goes through all four names without stopping at the first hit, so that two buttons visible
    // together give "several", which matches no expected name.
    for (const char* name : kButtons) {
      if (world().find(name)) {
        found = name;
        ++count;
      }
    }
    return count > 1 ? "several" : found;
  }
  // Takes positions in kUsedKeys: follow({0}) sets FacebookUsed. It writes the store directly, so
  // no page opens and no coins are paid, and the panel takes notice at its next display.
  void follow(std::initializer_list<int> networks) {
    for (int network : networks) store().setString(kUsedKeys[network], "true");
  }
};

TEST_F(Panel, AFreshInstallRotatesThroughAllFourNetworks) {
  launchIntoMenu();
  // The launch has shown the first button already, so four more displays give five names, the
  // fifth being Facebook again.
  std::vector<std::string> seen{showing()};
  for (int i = 0; i < 4; ++i) {
    display();
    seen.push_back(showing());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"FacebookBtn", "YoutubeBtn", "TwitterBtn",
                                            "InstagramBtn", "FacebookBtn"}));
}

TEST_F(Panel, AFollowedNetworkIsLeftOutOfTheRotation) {
  follow({0});
  launchIntoMenu();
  std::vector<std::string> seen{showing()};
  // Three displays after the opening one are enough to pass the end: the wrap from Instagram goes
  // to Youtube, as position 0 is skipped.
  for (int i = 0; i < 3; ++i) {
    display();
    seen.push_back(showing());
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"YoutubeBtn", "TwitterBtn", "InstagramBtn", "YoutubeBtn"}));
}

// One stored pointer and what a single display makes of it. The stored value is the position to
// show, and afterwards it is one past the button shown: 2 shows Twitter and leaves 3.
struct StoredPointer {
  int stored;
  const char* shown;
  int storedAfter;
};

std::ostream& operator<<(std::ostream& out, const StoredPointer& c) {
  return out << "ScocialBtnType " << c.stored;
}

class StoredPointers : public Panel, public ::testing::WithParamInterface<StoredPointer> {};

TEST_P(StoredPointers, StartTheRotationWhereTheyPointOrAtFacebook) {
  const StoredPointer& c = GetParam();
  // Written before the launch because the panel reads the pointer as the menu opens.
  store().setInt("ScocialBtnType", c.stored);
  launchIntoMenu();
  EXPECT_EQ(showing(), c.shown);
  EXPECT_EQ(store().getInt("ScocialBtnType"), c.storedAfter);
}

// Positions run from 0 to 3, so 4, 7, -3 and the largest int are all out of range. Each falls back
// to position 0, shows Facebook and leaves 1.
INSTANTIATE_TEST_SUITE_P(
    SocialBtnsController, StoredPointers,
    ::testing::Values(StoredPointer{2, "TwitterBtn", 3}, StoredPointer{4, "FacebookBtn", 1},
                      StoredPointer{7, "FacebookBtn", 1},
                      // Damaged values don't walk for ever.
                      StoredPointer{-3, "FacebookBtn", 1},
                      StoredPointer{std::numeric_limits<int>::max(), "FacebookBtn", 1}));

TEST_F(Panel, TheLastNetworkLeftRestsThePointerAtFourThenNothingShows) {
  // With positions 0 to 2 followed, the opening display passes over them to 3 and stores 3 + 1 =
  // 4, which is not wrapped to 0 until a later display.
  follow({0, 1, 2});
  launchIntoMenu();
  EXPECT_EQ(showing(), "InstagramBtn");
  EXPECT_EQ(store().getInt("ScocialBtnType"), 4);
  follow({3});
  display();
  EXPECT_EQ(showing(), "none");
  // Only the buttons are gone; the panel object itself stays active.
  EXPECT_TRUE(panel().gameObject().activeSelf());
}

TEST_F(Panel, OpeningAClosedPanelDisplaysOnceAndClosingHidesIt) {
  launchIntoMenu();
  ASSERT_EQ(showing(), "FacebookBtn");
  // The launch left the pointer at 1. One display on reopening shows position 1 and stores 2; a
  // second display in the same call would show Twitter and store 3.
  manager().HideSocialBtns();
  EXPECT_FALSE(panel().gameObject().activeSelf());
  manager().ShowSocialBtns();
  EXPECT_EQ(showing(), "YoutubeBtn");
  EXPECT_EQ(store().getInt("ScocialBtnType"), 2);
}

TEST_F(Panel, OpeningWritesTheRewardsIntoTheCoinTexts) {
  launchIntoMenu();
  EXPECT_EQ(panel().TwitterCoinsTxt.get()->text(), "100");
  EXPECT_EQ(panel().FBCoinsTxt.get()->text(), "10");
}

TEST_F(Panel, TappingAButtonFollowsShowsTheNextAtOnceAndPaysLater) {
  store().setInt("ScocialBtnType", 2);
  launchIntoMenu();
  ASSERT_EQ(showing(), "TwitterBtn");
  panel().TwitterBtnClick();
  EXPECT_EQ(store().getString("TwitterUsed"), "true");
  EXPECT_EQ(services().openedUrls().back(), manager().TwitterPageUrl);
  // No display() comes before this check: the tap itself marks Twitter as used and moves the panel
  // on to position 3.
  EXPECT_EQ(showing(), "InstagramBtn");
  // The checks at 1.9 s and 2.1 s enclose the two-second wait before the payment without depending
  // on the exact frame.
  advance(1.9);
  EXPECT_EQ(money(), 0);
  advance(0.2);
  EXPECT_EQ(money(), 100);
}

// Two handlers where a screen would place them.
void addHandlers(World& world) {
  GameObject& like = world.createObject("LikeBtn");
  like.addComponent<Button>();
  like.addComponent<FBLikeHandler>()->RewardCoins = 30;
  GameObject& share = world.createObject("ShareBtn");
  share.addComponent<Button>();
  share.addComponent<FBShareHandler>()->RewardCoins = 15;
}

using Handlers = SocialGame;

TEST_F(Handlers, EveryTapOpensThePageAndPaysAgain) {
  onMenu(addHandlers);
  launchIntoMenu();
  // Each click is delivered in a frame of its own, so both are separate taps. The 2.1 s that
  // follow cover both waits, and 2 x 30 gives the 60 coins.
  click("LikeBtn");
  click("LikeBtn");
  advance(2.1);
  EXPECT_EQ(money(), 60);
  EXPECT_EQ(store().getString("FacebookUsed"), "true");
  EXPECT_EQ(std::count(services().openedUrls().begin(), services().openedUrls().end(),
                       manager().FacebookPageUrl),
            2);
}

TEST_F(Handlers, TheShareButtonSharesAndPaysWithoutMarkingTheGameShared) {
  onMenu(addHandlers);
  launchIntoMenu();
  click("ShareBtn");
  advance(2.1);
  EXPECT_EQ(money(), 15);
  EXPECT_EQ(callsOf("FBShare").size(), 1u);
  // The sharing popup stores this key when its share button is pressed; this button pays its 15
  // coins and leaves the key unset.
  EXPECT_FALSE(store().hasKey("IsFBShared"));
}

}  // namespace
}  // namespace cc::socialtest
