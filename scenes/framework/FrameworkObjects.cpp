/*
 * Assembles the objects behind adverts, gifts and rewards around one root that carries
 * DontDestroyOnLoad. addFrameworkObjects puts the managers on the root, fills them from
 * FrameworkSettings, then adds the loading indicator, the pages and the social objects. The gift
 * and coins pages follow one pattern: a dimming cover carries the page's component, a box on it
 * holds the widgets, the buttons call that component by operation name, and the component is
 * handed the parts it works with.
 */
#include "scenes/framework/FrameworkObjects.h"

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/DontDestroyOnLoad.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/AdController.h"
#include "promo/AdManager.h"
#include "promo/CallbacksController.h"
#include "promo/CoinsAddedPopUp.h"
#include "promo/Session_N_PageNav_CountDisplay.h"
#include "promo/WelcomeGiftPage.h"
#include "promo/bannerAd.h"
#include "scenes/UiBuilder.h"
#include "scenes/framework/PromotionPages.h"
#include "scenes/framework/SocialObjects.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

using ui::kActionText;
using ui::kBodyText;
using ui::kCentre;
using ui::kHeadingText;
using ui::kPopupLayer;
using ui::Place;
using ui::UiBuilder;

// The framework's pages draw over every screen's own popups, and the
// loading indicator over them; the screens' fade overlay stays on top.
constexpr int kFrameworkPopupLayer = kPopupLayer + 20;
// From kPopupLayer at 30 the pages start at 50 and the indicator at 70. With their captions, the
// gift and coins pages climb to 53 and 54, so they stay below it, and its label at 71 stays below
// kFadeLayer at 100.
constexpr int kLoadingLayer = kPopupLayer + 40;

// Widget offsets are measured from the centre, so this box leaves 310 to either side and 225 above
// and below. The privacy button, centred at -175 and 44 high, ends at -197, 28 short of the bottom
// edge.
constexpr glm::vec2 kGiftBox{620.0f, 450.0f};
constexpr glm::vec2 kCoinBox{600.0f, 380.0f};

// The tint is the opaque panel colour, not shade, so the screen is hidden instead of dimmed. The
// manager gets the cover, which is the label's parent.
void addLoadingIndicator(const UiBuilder& ui, GameObject& root, AdManager& manager) {
  GameObject& cover = ui.cover(framework::kLoading, &root, kLoadingLayer, ui.palette().panel);
  ui.label("LoadingTxt", &cover, {kCentre, {0.0f, 0.0f}, {600.0f, 90.0f}, kLoadingLayer + 1},
           "Loading...", {kHeadingText, ui.palette().gold});
  manager.Loading = &cover;
}

void addWelcomeGiftPage(const UiBuilder& ui, GameObject& root, const FrameworkSettings& settings) {
  const ui::Palette& colours = ui.palette();
  GameObject& page =
      ui.cover(framework::kWelcomeGiftPage, &root, kFrameworkPopupLayer, colours.shade);
  const int layer = kFrameworkPopupLayer + 1;
  GameObject& box = ui.panel(framework::kGiftPopUp, &page, {kCentre, {0.0f, 0.0f}, kGiftBox, layer},
                             "panel", colours.panel)
                        .gameObject();
  ui.label("GiftTitle", &box, {kCentre, {0.0f, 150.0f}, {560.0f, 70.0f}, layer + 1},
           "Welcome Gift!", {kHeadingText, colours.gold});
  ui.panel("GiftCoin", &box, {kCentre, {0.0f, 70.0f}, {80.0f, 80.0f}, layer + 1}, "coin",
           colours.gold);
  Text& desc = ui.label("GiftDesc", &box, {kCentre, {0.0f, -10.0f}, {560.0f, 60.0f}, layer + 1},
                        std::to_string(settings.welcomeGiftCoins) + " coins to start your park",
                        {32, colours.ink});

  // Added before the buttons because they need it as their target; the parts it works with are
  // handed over once they exist.
  auto* gift = page.addComponent<WelcomeGiftPage>();
  GameObject& claim = ui.button(framework::kClaimButton, &box,
                                {kCentre, {0.0f, -95.0f}, {260.0f, 80.0f}, layer + 1}, "Claim",
                                colours.go, *gift, "claimBtnClick", Value::none(), kActionText);
  ui.button(framework::kPrivacyButton, &box, {kCentre, {0.0f, -175.0f}, {260.0f, 44.0f}, layer + 1},
            "Privacy Policy", colours.neutral, *gift, "Privacy", Value::none(), 22);
  gift->PopUp = &box;
  gift->ClaimBtn = claim.getComponent<Button>();
  gift->Desc = &desc;
  gift->PrivacyPolicyUrl = settings.privacyPolicyUrl;
}

void addCoinsAddedPopUp(const UiBuilder& ui, GameObject& root, const FrameworkSettings& settings) {
  const ui::Palette& colours = ui.palette();
  GameObject& page =
      ui.cover(framework::kCoinsPopUpPage, &root, kFrameworkPopupLayer, colours.shade);
  const int layer = kFrameworkPopupLayer + 1;
  GameObject& box = ui.panel(framework::kCoinsPopUp, &page,
                             {kCentre, {0.0f, 0.0f}, kCoinBox, layer}, "panel", colours.panel)
                        .gameObject();
  Text& desc = ui.label("CoinsDesc", &box, {kCentre, {0.0f, 120.0f}, {540.0f, 60.0f}, layer + 1},
                        "Thank you!", {40, colours.gold});
  ui.panel("CoinsIcon", &box, {kCentre, {0.0f, 50.0f}, {70.0f, 70.0f}, layer + 1}, "coin",
           colours.gold);
  Text& reward =
      ui.label("CoinsRewardDesc", &box, {kCentre, {0.0f, -20.0f}, {540.0f, 50.0f}, layer + 1}, "",
               {kBodyText + 4, colours.ink});

  auto* popUp = page.addComponent<CoinsAddedPopUp>();
  ui.button(framework::kCoinsWatchVideoButton, &box,
            {kCentre, {0.0f, -110.0f}, {400.0f, 80.0f}, layer + 1},
            "Watch Video +" + std::to_string(settings.extraVideoCoins), colours.gold, *popUp,
            "WatchVideoClick", Value::none(), kActionText);
  // Half the box less 36 puts the centre at (264, 154); at 56 across, the button stops 8 short of
  // the top and right edges. Its corner overlaps the CoinsDesc rectangle, which reaches x 270 and
  // y 150, so it sits one layer higher.
  GameObject& close = ui.button(
      framework::kCoinsCloseButton, &box,
      {kCentre, {kCoinBox.x * 0.5f - 36.0f, kCoinBox.y * 0.5f - 36.0f}, {56.0f, 56.0f}, layer + 2},
      "X", colours.danger, *popUp, "Close", Value::none(), kActionText);
  popUp->PopUp = &box;
  popUp->CloseBtn = &close;
  popUp->Desc = &desc;
  popUp->RewardDesc = &reward;
}

// welcomeGiftCoins and extraVideoCoins also go into the texts of the two pages, so the manager and
// the pages must be built from the same settings.
void configureManager(AdManager& manager, const FrameworkSettings& settings) {
  manager.Game_Category = settings.category;
  manager.WelcomeGiftReward = settings.welcomeGiftCoins;
  manager.RewardToWatchAnotherVideo = settings.extraVideoCoins;
  manager.PublisherName = settings.publisherName;
  manager.ShareUrl = settings.shareUrl;
  manager.FacebookPageUrl = settings.facebookPageUrl;
  manager.TwitterPageUrl = settings.twitterPageUrl;
  manager.YoutubePageUrl = settings.youtubePageUrl;
  manager.InstagramPageUrl = settings.instagramPageUrl;
}

void configureAdapter(AdController& ads, bannerAd& banners, const FrameworkSettings& settings) {
  ads.AdmobAdUnitID = settings.admobAdUnitId;
  ads.AdmobRewardID = settings.admobRewardId;
  ads.VexelGameID = settings.vendorGameId;
  ads.VexelPlacementId = settings.vendorPlacementId;
  ads.IronSourceID = settings.ironSourceAppKey;
  banners.bannerId = settings.admobBannerId;
}

}  // namespace

GameObject& addFrameworkObjects(World& world, const FrameworkSettings& settings) {
  const UiBuilder ui(world);
  GameObject& root = world.createObject(framework::kRoot);
  root.addComponent<DontDestroyOnLoad>();
  auto* manager = root.addComponent<AdManager>();
  auto* ads = root.addComponent<AdController>();
  auto* banners = root.addComponent<bannerAd>();
  root.addComponent<CallbacksController>();
  // The components above come first because these calls and the loading indicator write into them.
  configureManager(*manager, settings);
  configureAdapter(*ads, *banners, settings);
  addLoadingIndicator(ui, root, *manager);
  addWelcomeGiftPage(ui, root, settings);
  addCoinsAddedPopUp(ui, root, settings);
  addPromotionPages(ui, root, kFrameworkPopupLayer, ui::kOverlayLayer);
  addSocialObjects(world, root);
  return root;
}

// The flag is set only after the whole tree is built, so it is not yet set here while the pages
// are being added. The lookup needs no null check because addFrameworkObjects puts an AdManager on
// the root it returns.
GameObject& addFrameworkObjectsAsLaunched(World& world, const FrameworkSettings& settings) {
  GameObject& root = addFrameworkObjects(world, settings);
  root.getComponent<AdManager>()->launchedInScene = true;
  return root;
}

// The classes are listed by hand: adding a component to the root or a page does not register its
// class. Promotion and social classes come in through their own functions.
void registerFrameworkClasses() {
  registerClass<AdManager>();
  registerClass<AdController>();
  registerClass<bannerAd>();
  registerClass<CallbacksController>();
  registerClass<WelcomeGiftPage>();
  registerClass<CoinsAddedPopUp>();
  registerClass<Session_N_PageNav_CountDisplay>();
  registerPromotionClasses();
  registerSocialClasses();
}

}  // namespace cc
