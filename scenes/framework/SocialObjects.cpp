/*
 * Builds the social part of the framework's persistent object: two popups on a shared popup layer
 * and three controllers, each controller on a child object of its own. The simulated game services
 * first learn the leaderboard and achievements, then the controllers and popups are created. Each
 * popup is a shaded cover that carries the page component, with a box of widgets inside it;
 * buttons call the component by handler name, and the component gets pointers to the parts it
 * changes.
 */
#include "scenes/framework/SocialObjects.h"

#include <array>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "social/FBLikeHandler.h"
#include "social/FBShareHandler.h"
#include "social/FacebookController.h"
#include "social/GPGSIds.h"
#include "social/InstagramFollowHandler.h"
#include "social/PlayServicesController.h"
#include "social/RateBtnHandler.h"
#include "social/RatePage.h"
#include "social/SharePage.h"
#include "social/ShowAchHandler.h"
#include "social/ShowLBHandler.h"
#include "social/SocialBtnsController.h"
#include "social/TwitterFollowHandler.h"
#include "social/WebViewController.h"
#include "social/YoutubeSubscribeHandler.h"

namespace cc {

namespace {

using ui::kActionText;
using ui::kBodyText;
using ui::kCentre;
using ui::kFrameworkPopupLayer;
using ui::kHeadingText;
using ui::Place;
using ui::UiBuilder;

constexpr glm::vec2 kRateBox{680.0f, 440.0f};
constexpr glm::vec2 kShareBox{640.0f, 380.0f};
constexpr int kStars = 5;
constexpr float kStarSide = 84.0f;
// Measured from centre to centre, so stars 84 wide stand 20 apart.
constexpr float kStarGap = 104.0f;

// Level numbers the level-complete screen reports ("unlockLevels" after the
// level): completing levels 1, 4, 7, 11 and 14 for the first time unlocks
// the five achievements in turn.
constexpr std::array<int, 5> kAchievementLevels{2, 5, 8, 12, 15};

// Both pointers refer to string constants that live for the whole run, so an entry owns nothing.
struct ConsoleEntry {
  const char* id;
  const char* name;
};

constexpr ConsoleEntry kAchievements[] = {
    {GPGSIds::achievement_starry_ride, "Starry Ride"},
    {GPGSIds::achievement_speedster, "Speedster"},
    {GPGSIds::achievement_roller_roller, "Roller Roller"},
    {GPGSIds::achievement_roller_train_driver, "Roller Train Driver"},
    {GPGSIds::achievement_supeeeeeerrrr, "Supeeeeeerrrr"},
};

// Shared by both popups. The target component has to offer a handler named "Close", and `boxSize`
// has to be the size the box was built with, or the button drifts from the corner.
GameObject& closeButton(const UiBuilder& ui, GameObject& box, const glm::vec2& boxSize, int layer,
                        std::string name, Component& target) {
  // The inset of 36 is half the button's 56 plus a margin of 8. For the rating box of 680 by 440
  // the centre falls at (304, 184), and the button ends at 332 where the box ends at 340.
  const glm::vec2 corner{boxSize.x * 0.5f - 36.0f, boxSize.y * 0.5f - 36.0f};
  return ui.button(std::move(name), &box, {kCentre, corner, {56.0f, 56.0f}, layer}, "X",
                   ui.palette().danger, target, "Close", Value::none(), kActionText);
}

// Makes each star from two images: an empty one that takes the tap and a lit one as its child. The
// page receives only the lit ones, so it can show a rating by switching them while the empty row
// stays in place.
void addStars(const UiBuilder& ui, GameObject& box, int layer, RatePage& page) {
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on the box: with five stars the middle index is 2, so x runs -208, -104, 0,
    // 104, 208.
    const float x = (i - (kStars - 1) * 0.5f) * kStarGap;
    const Place place{kCentre, {x, 10.0f}, {kStarSide, kStarSide}, layer};
    GameObject& star = ui.widget("Star" + std::to_string(i + 1), &box, place);
    ui.image(star, "star", ui.palette().neutral);
    // The handler receives the rating from 1 to 5, not the loop index from 0 to 4.
    star.addComponent<Button>()->addListener(Ref<Component>(&page), "StarClick", Value::of(i + 1));
    // The lit star lies over the empty one and lets the tap through to it.
    GameObject& lit = ui.widget("FillStar" + std::to_string(i + 1), &star, ui::raised(place));
    ui.image(lit, "star", ui.palette().gold);
    // Appended from left to right, so FillStars[i] belongs to the star that reports i + 1. A
    // rating of 3 covers indices 0 to 2.
    page.FillStars.push_back(&lit);
  }
}

// Stacks the cover, the box one layer up, the box's texts and buttons two up and the close button
// three up. The page component goes on the cover, not on the box.
void addRatePage(const UiBuilder& ui, GameObject& root) {
  const ui::Palette& colours = ui.palette();
  GameObject& cover = ui.cover("RatePage", &root, kFrameworkPopupLayer, colours.shade);
  const int layer = kFrameworkPopupLayer + 1;
  GameObject& box = ui.panel("RatePopUp", &cover, {kCentre, {0.0f, 0.0f}, kRateBox, layer}, "panel",
                             colours.panel)
                        .gameObject();
  ui.label("RateTitle", &box, {kCentre, {0.0f, 160.0f}, {600.0f, 64.0f}, layer + 1},
           "Enjoying the ride?", {kHeadingText, colours.gold});
  Text& desc = ui.label("RateDesc", &box, {kCentre, {0.0f, 95.0f}, {600.0f, 50.0f}, layer + 1},
                        "Tap the stars to rate Coaster Conductor", {kBodyText, colours.ink});
  // Has to exist before the stars and buttons are made, since they take it as the target of their
  // taps.
  auto* page = cover.addComponent<RatePage>();
  addStars(ui, box, layer + 1, *page);
  // Both answer buttons get this same place, one as the replacement of the other. They overlap
  // while both are active, and "Thank You", built second, shares the layer with "Rate Now".
  const Place answer{kCentre, {0.0f, -120.0f}, {300.0f, 84.0f}, layer + 1};
  page->RateBtn = &ui.button("RateBtn", &box, answer, "Rate Now", colours.go, *page, "RateClick",
                             Value::none(), kActionText);
  page->ThankYouBtn = &ui.button("ThankYouBtn", &box, answer, "Thank You", colours.blue, *page,
                                 "ThankYouClick", Value::none(), kActionText);
  closeButton(ui, box, kRateBox, layer + 2, "RateCloseBtn", *page);
  page->PopUp = &box;
  page->Desc = &desc;
}

// Follows the same layering as the rating popup, with a single action button. Here the page also
// receives its close button, which the rating page does not.
void addSharePage(const UiBuilder& ui, GameObject& root) {
  const ui::Palette& colours = ui.palette();
  GameObject& cover = ui.cover("SharePage", &root, kFrameworkPopupLayer, colours.shade);
  const int layer = kFrameworkPopupLayer + 1;
  GameObject& box = ui.panel("SharePopUp", &cover, {kCentre, {0.0f, 0.0f}, kShareBox, layer},
                             "panel", colours.panel)
                        .gameObject();
  ui.label("ShareTitle", &box, {kCentre, {0.0f, 125.0f}, {560.0f, 64.0f}, layer + 1},
           "Share the fun!", {kHeadingText, colours.gold});
  Text& desc = ui.label("ShareDesc", &box, {kCentre, {0.0f, 45.0f}, {560.0f, 50.0f}, layer + 1},
                        "Tell your friends about Coaster Conductor", {kBodyText, colours.ink});
  auto* page = cover.addComponent<SharePage>();
  ui.button("ShareOnFacebookBtn", &box, {kCentre, {0.0f, -80.0f}, {360.0f, 84.0f}, layer + 1},
            "Share on Facebook", colours.blue, *page, "ShareClick", Value::none(), kActionText);
  page->CloseBtn = &closeButton(ui, box, kShareBox, layer + 2, "ShareCloseBtn", *page);
  page->PopUp = &box;
  page->Desc = &desc;
}

// What the game-services console knows of this game, told to the simulated
// services of the run.
void tellConsoleEntry(World& world) {
  // Leaderboards and achievements are defined under the ids from GPGSIds. The display names are
  // given only here, so a new achievement needs an entry in kAchievements as well as its id.
  SimulatedGameServices& services = world.system<SocialClients>().simulatedGameServices();
  services.defineLeaderboard(GPGSIds::leaderboard_high_score, "High Score");
  for (const ConsoleEntry& achievement : kAchievements) {
    services.defineAchievement(achievement.id, achievement.name);
  }
}

}  // namespace

void addSocialObjects(World& world, GameObject& root) {
  const UiBuilder ui(world);
  // Comes before the controllers are created, so that PlayServicesController never exists
  // alongside services that lack these entries.
  tellConsoleEntry(world);
  world.createObject("WebViewController", &root).addComponent<WebViewController>();
  world.createObject("FacebookController", &root).addComponent<FacebookController>();
  auto* services =
      world.createObject("PlayServicesController", &root).addComponent<PlayServicesController>();
  // `assign` replaces whatever the list held by default, so the levels in kAchievementLevels are
  // the complete set.
  services->UnlockAchievementsInLvls.assign(kAchievementLevels.begin(), kAchievementLevels.end());
  addRatePage(ui, root);
  addSharePage(ui, root);
}

// Covers more than the objects built above: the button handlers for rating, following, sharing,
// achievements and the leaderboard are described here too, though this code adds none of them to
// the world.
void registerSocialClasses() {
  registerClass<RatePage>();
  registerClass<SharePage>();
  registerClass<RateBtnHandler>();
  registerClass<SocialBtnsController>();
  registerClass<FBLikeHandler>();
  registerClass<YoutubeSubscribeHandler>();
  registerClass<TwitterFollowHandler>();
  registerClass<InstagramFollowHandler>();
  registerClass<FBShareHandler>();
  registerClass<WebViewController>();
  registerClass<FacebookController>();
  registerClass<PlayServicesController>();
  registerClass<ShowAchHandler>();
  registerClass<ShowLBHandler>();
}

}  // namespace cc
