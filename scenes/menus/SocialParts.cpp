/*
 * Builds the social buttons that menu screens share, in two styles. Single buttons (rate, follow
 * column, game services) carry a handler component on their own object, and that handler deals
 * with the click. The follow panel has one SocialBtnsController on its card instead: its four
 * buttons call the controller's operations by name, and the builder fills in the controller's
 * references and rewards.
 */
#include "scenes/menus/SocialParts.h"

#include <array>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/FBLikeHandler.h"
#include "social/InstagramFollowHandler.h"
#include "social/RateBtnHandler.h"
#include "social/ShowAchHandler.h"
#include "social/ShowLBHandler.h"
#include "social/SocialBtnsController.h"
#include "social/TwitterFollowHandler.h"
#include "social/YoutubeSubscribeHandler.h"

namespace cc::menu {

namespace {

// The networks' own colours, so a player knows each at a glance.
constexpr glm::vec4 kFacebookBlue{0.23f, 0.35f, 0.6f, 1.0f};
constexpr glm::vec4 kYoutubeRed{0.86f, 0.12f, 0.12f, 1.0f};
constexpr glm::vec4 kTwitterBlue{0.11f, 0.63f, 0.95f, 1.0f};
constexpr glm::vec4 kInstagramPink{0.78f, 0.2f, 0.55f, 1.0f};

// What the panel pays for following each network once.
constexpr int kFacebookCoins = 100;
constexpr int kYoutubeCoins = 100;
constexpr int kTwitterCoins = 100;
constexpr int kInstagramCoins = 100;

// The panel's parts are placed by hand inside this width: from the centre the card reaches 350
// units to each side.
constexpr glm::vec2 kPanelCard{700.0f, 100.0f};
constexpr glm::vec2 kPanelButton{280.0f, 72.0f};
constexpr float kRoundSide = 96.0f;
constexpr float kRowSide = 64.0f;

// A button whose clicks a handler on the same object takes.
GameObject& handlerButton(const UiBuilder& ui, std::string name, const Place& place,
                          std::string picture, const glm::vec4& colour, std::string caption,
                          int captionSize) {
  // No listener is attached here. The caller adds a handler component to the returned object, and
  // FBLikeHandler, for one, hooks itself to the button beside it when it starts.
  GameObject& object = ui.face(std::move(name), nullptr, place, std::move(picture), colour,
                               std::move(caption), captionSize);
  object.addComponent<Button>();
  return object;
}

// One network in the follow panel's table; operation is the name of the SocialBtnsController
// operation that a click runs.
struct PanelRow {
  const char* button;
  const char* caption;
  glm::vec4 colour;
  const char* operation;
};

}  // namespace

// Places are given by their centre, so half the button's width is added to the margin to leave
// exactly the margin between button and screen edge.
Place topBarRightEnd() {
  return {kTopRight, {-kEdgeMargin - kTopButton.x * 0.5f, kTopBarY}, kTopButton, kScreenLayer};
}

GameObject& addRateButton(const UiBuilder& ui, const Place& place) {
  GameObject& button = handlerButton(ui, "RateUsBtn", place, "button", ui.palette().gold, "Rate Us",
                                     ui::kButtonText);
  button.addComponent<RateBtnHandler>();
  return button;
}

GameObject& addFollowPanel(const UiBuilder& ui, float y) {
  const Palette& colours = ui.palette();
  GameObject& card = ui.panel("SocialBtns", nullptr, {kCentre, {0.0f, y}, kPanelCard, kScreenLayer},
                              "panel", colours.panel)
                         .gameObject();
  const int layer = kScreenLayer + 1;
  ui.label("FollowLabel", &card, {kCentre, {-205.0f, y}, {230.0f, 60.0f}, layer}, "Follow us",
           {kActionText, colours.ink, TextAlignment::Left});
  auto* panel = card.addComponent<SocialBtnsController>();
  const std::array<PanelRow, 4> rows{{
      {"FacebookBtn", "Facebook", kFacebookBlue, "FacebookBtnClick"},
      {"YoutubeBtn", "YouTube", kYoutubeRed, "YoutubeBtnClick"},
      {"TwitterBtn", "Twitter", kTwitterBlue, "TwitterBtnClick"},
      {"InstagramBtn", "Instagram", kInstagramPink, "InstagramBtnClick"},
  }};
  // These two arrays run parallel to rows: index i must mean the same network in all three, or a
  // button would end up in another network's field. A new network needs an entry in each, a reward
  // below and larger array sizes.
  const std::array<Ref<GameObject>*, 4> buttons{&panel->FacebookBtn, &panel->YoutubeBtn,
                                                &panel->TwitterBtn, &panel->InstagramBtn};
  const std::array<Ref<Text>*, 4> coinTexts{&panel->FBCoinsTxt, &panel->YoutubeCoinsTxt,
                                            &panel->TwitterCoinsTxt, &panel->InstagramCoinsTxt};
  // All four buttons get the same place, because the panel shows one network at a time. Measured
  // from the card's centre, the button covers -80 to 200, its coin 214 to 258 and the amount 265
  // to 335, inside the card's edge at 350.
  for (size_t i = 0; i < rows.size(); ++i) {
    // The button carries its reward, so the reward shows only with it.
    GameObject& button = ui.button(
        rows[i].button, &card, {kCentre, {60.0f, y}, kPanelButton, layer}, rows[i].caption,
        rows[i].colour, *panel, rows[i].operation, Value::none(), kActionText);
    ui.panel(std::string(rows[i].button) + "Coin", &button,
             {kCentre, {236.0f, y}, {44.0f, 44.0f}, layer}, "coin", colours.gold);
    *coinTexts[i] = &ui.label(std::string(rows[i].button) + "CoinsTxt", &button,
                              {kCentre, {300.0f, y}, {70.0f, 50.0f}, layer}, "",
                              {kActionText, colours.gold, TextAlignment::Left});
    *buttons[i] = &button;
  }
  // The amounts go to the controller, not to the labels, which were created without text above.
  panel->FBRewardCoins = kFacebookCoins;
  panel->YoutubeRewardCoins = kYoutubeCoins;
  panel->TwitterRewardCoins = kTwitterCoins;
  panel->InstagramRewardCoins = kInstagramCoins;
  return card;
}

// Slots count downwards from 0. The factor 1.5 centres four of them on the screen's middle: slot 0
// lies one and a half steps above it, slot 3 the same distance below. No RewardCoins is set on the
// handlers, so FBLikeHandler keeps its default of 0.
void addFollowColumn(const UiBuilder& ui) {
  const auto place = [](int slot) {
    const float y = (1.5f - slot) * (kRowSide + kButtonGap);
    return Place{kLeft, {kEdgeMargin + kRowSide * 0.5f, y}, {kRowSide, kRowSide}, kScreenLayer};
  };
  const auto round = [&](const char* name, int slot, const glm::vec4& colour, const char* mark) {
    return &handlerButton(ui, name, place(slot), "button", colour, mark, ui::kButtonText);
  };
  round("FollowFacebookBtn", 0, kFacebookBlue, "f")->addComponent<FBLikeHandler>();
  round("FollowYoutubeBtn", 1, kYoutubeRed, "YT")->addComponent<YoutubeSubscribeHandler>();
  round("FollowTwitterBtn", 2, kTwitterBlue, "t")->addComponent<TwitterFollowHandler>();
  round("FollowInstagramBtn", 3, kInstagramPink, "IG")->addComponent<InstagramFollowHandler>();
}

// The same inset serves both corners; it is negated on the right because x there is measured
// leftwards from the edge.
void addGameServicesButtons(const UiBuilder& ui) {
  const float inset = kEdgeMargin + kRoundSide * 0.5f;
  const glm::vec2 size{kRoundSide, kRoundSide};
  handlerButton(ui, "ShowAchievementsBtn",
                {kBottomLeft, {inset, kEdgeMargin + kRoundSide * 0.5f}, size, kScreenLayer},
                "achievements", ui.palette().gold, "", ui::kButtonText)
      .addComponent<ShowAchHandler>();
  handlerButton(ui, "ShowLeaderboardBtn",
                {kBottomRight, {-inset, kEdgeMargin + kRoundSide * 0.5f}, size, kScreenLayer},
                "leaderboard", ui.palette().gold, "", ui::kButtonText)
      .addComponent<ShowLBHandler>();
}

}  // namespace cc::menu
