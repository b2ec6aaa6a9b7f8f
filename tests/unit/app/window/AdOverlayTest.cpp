// The ad overlay as the player meets it: which buttons a card has when, what
// a click on them ends, and that the game gets no input while a card shows.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "app/window/ui/AdOverlay.h"
#include "platform/ads/SimulatedAdNetworks.h"

namespace cc {
namespace {

// Drives an AdOverlay attached to SimulatedAdNetworks, with times set by hand and SDL clicks made
// up by the test. show() starts an ad and gives the overlay its start time; later updates move the
// clock, buttons() tells which buttons there are at that moment and where, and click() presses at
// a point. The ending comes back through the ad's callback into `ended`, which stays empty while
// the ad runs.
constexpr glm::vec2 kWindow{1280.0f, 720.0f};

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() { overlay.attach(&ads); }

  // Puts a full-window ad up at real time `at`, noting how it ends.
  void show(AdNetwork network, AdKind kind, double at) {
    ASSERT_TRUE(ads.beginShowing({network, kind}, [this](AdEnding ending) { ended = ending; }));
    overlay.update(at);
  }
  // The overlay's boxes count y upwards and SDL counts it down from the top, so y is flipped: 668
  // in the 720 high window becomes 52.
  static SDL_Event clickAt(const glm::vec2& pixelsYUp) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(pixelsYUp.x);
    event.button.y = static_cast<Sint32>(kWindow.y - pixelsYUp.y);
    return event;
  }
  static glm::vec2 middle(const OverlayBox& box) { return (box.min + box.max) * 0.5f; }
  bool click(const glm::vec2& at) { return overlay.handle(clickAt(at), kWindow, kWindow); }

  // Declared before the overlay, which is attached to it by pointer, so that it is destroyed after
  // it.
  SimulatedAdNetworks ads;
  AdOverlay overlay;
  std::optional<AdEnding> ended;
};

TEST_F(AdOverlayTest, AnInterstitialCanBeClosedAfterTwoSeconds) {
  show(AdNetwork::AdMob, AdKind::Interstitial, 10.0);
  // The ad went up at 10.0, so this is 1.9 s in and there is no close button yet. At 12.0, exactly
  // 2 s in, there is one: the limit itself counts.
  overlay.update(11.9);
  EXPECT_FALSE(overlay.buttons(kWindow).close);
  EXPECT_TRUE(click({1228.0f, 668.0f})) << "the card takes the click";
  EXPECT_FALSE(ended);
  overlay.update(12.0);
  const auto close = overlay.buttons(kWindow).close;
  ASSERT_TRUE(close);
  EXPECT_FALSE(overlay.buttons(kWindow).skip);
  EXPECT_TRUE(click(middle(*close)));
  EXPECT_EQ(ended, AdEnding::Close);
  // The card is gone with the click itself, with no further update needed.
  EXPECT_FALSE(overlay.covering());
}

TEST_F(AdOverlayTest, AVideoPaysOnlyWhenClosedAfterItsFiveSeconds) {
  struct Case {
    double closedAfter;
    AdEnding ending;
  };
  // The same close button gives either ending; only the time decides. 4.9 and 5.0 stand on the two
  // sides of the limit, and 5.0 already pays.
  for (const Case c : {Case{1.0, AdEnding::Close}, Case{4.9, AdEnding::Close},
                       Case{5.0, AdEnding::Finish}, Case{30.0, AdEnding::Finish}}) {
    // Without this, the second case, which expects Close like the first, would pass on the old
    // ending even if its click did nothing.
    ended.reset();
    show(AdNetwork::IronSource, AdKind::RewardedVideo, 100.0);
    overlay.update(100.0 + c.closedAfter);
    const auto close = overlay.buttons(kWindow).close;
    ASSERT_TRUE(close) << "a video can always be closed";
    EXPECT_TRUE(click(middle(*close)));
    EXPECT_EQ(ended, c.ending) << c.closedAfter;
  }
}

TEST_F(AdOverlayTest, TheVendorsVideoCanBeSkippedUntilItEnds) {
  show(AdNetwork::Vendor, AdKind::RewardedVideo, 0.0);
  overlay.update(2.0);
  const auto skip = overlay.buttons(kWindow).skip;
  ASSERT_TRUE(skip);
  EXPECT_TRUE(click(middle(*skip)));
  EXPECT_EQ(ended, AdEnding::Skip);

  // A second video on the same overlay counts from its own start: 15.0 is 5 s into it, the moment
  // it ends, and the skip button is gone.
  show(AdNetwork::Vendor, AdKind::RewardedVideo, 10.0);
  overlay.update(15.0);
  EXPECT_FALSE(overlay.buttons(kWindow).skip);
}

TEST_F(AdOverlayTest, WhileACardShowsTheGameGetsNoPressesButTheWindowKeepsItsKeys) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_Event fullScreen = key;
  fullScreen.key.keysym.sym = SDLK_F11;
  SDL_Event release{};
  release.type = SDL_KEYUP;
  release.key.keysym.sym = SDLK_UP;
  EXPECT_FALSE(overlay.handle(key, kWindow, kWindow)) << "no ad: everything is the game's";
  EXPECT_FALSE(click({640.0f, 360.0f}));

  show(AdNetwork::AdMob, AdKind::Interstitial, 0.0);
  EXPECT_TRUE(overlay.handle(key, kWindow, kWindow));
  EXPECT_TRUE(click({640.0f, 360.0f}));
  EXPECT_FALSE(overlay.handle(fullScreen, kWindow, kWindow));
  // A key held when the card came up must still reach the game when released, or the game would go
  // on taking it as held.
  EXPECT_FALSE(overlay.handle(release, kWindow, kWindow)) << "what was held is let go";
  // The swallowed Escape and the click in the middle of the card are taken without ending the ad.
  EXPECT_FALSE(ended);
}

TEST_F(AdOverlayTest, DrawsTheBannersThatShowAndTheCardOverThem) {
  EXPECT_TRUE(overlay.picture(kWindow).empty());
  show(AdNetwork::IronSource, AdKind::Interstitial, 0.0);
  const OverlayPicture card = overlay.picture(kWindow);
  ASSERT_FALSE(card.empty());
  EXPECT_EQ(card.front().min, glm::vec2(0.0f));
  EXPECT_EQ(card.front().max, kWindow) << "the card fills the window";
  bool namesTheNetwork = false;
  // The name may stand in any of the card's boxes, so all of them are looked through.
  for (const OverlayBox& box : card) namesTheNetwork |= box.text == "ironSource - Ad";
  EXPECT_TRUE(namesTheNetwork);
}

}  // namespace
}  // namespace cc
