/*
 * Supplies the pieces the menu screens are assembled from. The layout functions turn a slot or
 * side into a Place, and the add functions create objects straight in the world behind the
 * UiBuilder. A typical screen calls openScreen, adds its own widgets and ends with finishScreen;
 * the music added there uses a clip that openScreen registers, so the order matters. Widgets that
 * a controller must change later are returned to the caller, and nothing is remembered here
 * between calls.
 */
#include "scenes/menus/MenuParts.h"

#include <utility>

#include "menus/BgFade.h"
#include "menus/NavigateBack.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "ride/MusicBgCheck.h"
#include "state/SceneNames.h"

namespace cc::menu {

namespace {

constexpr double kClickSeconds = 0.15;
constexpr double kMenuMusicSeconds = 48.0;

// Where the painted ground meets the sky, down from the painting's top.
constexpr float kPaintedGroundLine = 620.0f;
// Far enough to pass the edge of any window.
constexpr float kBandReach = 3000.0f;

}  // namespace

// A Place holds the widget's centre, hence the half width. Each slot is 136 + 12 = 148 further
// right: slot 0 is centred at kEdgeMargin + 68, slot 1 at kEdgeMargin + 216.
Place topBarSlot(int slot) {
  const float x = kEdgeMargin + kTopButton.x * 0.5f + slot * (kTopButton.x + kButtonGap);
  return {kTopLeft, {x, kTopBarY}, kTopButton, kScreenLayer};
}

Place bottomLeftCorner() {
  return {kBottomLeft,
          {kEdgeMargin + kCornerButton.x * 0.5f, kBottomBarY},
          kCornerButton,
          kScreenLayer};
}

Place bottomRightCorner() {
  return {kBottomRight,
          {-kEdgeMargin - kCornerButton.x * 0.5f, kBottomBarY},
          kCornerButton,
          kScreenLayer};
}

Place sideArrow(const glm::vec2& side, float lift) {
  const float inset = kEdgeMargin + kArrowButton.x * 0.5f;
  return {side, {side.x < 0.5f ? inset : -inset, lift}, kArrowButton, kScreenLayer};
}

Place screenTitle(float width) {
  // Below the standard banner, which hangs at the top in the middle.
  constexpr float kBelowBanner = -100.0f;
  return {kTop, {0.0f, kBelowBanner}, {width, 84.0f}, kScreenLayer};
}

// Two plain bands, 6000 wide, go behind the painting: sky from the window's top down to 620,
// ground from there to 3620. The painting is 720 high, so it also covers the first 100 of the
// ground band. All three share one layer and the painting is created last; keep that order, as
// nothing else here tells them apart.
void addBackdrop(const UiBuilder& ui, const char* picture, const Sky& sky) {
  const float bandWidth = 2.0f * kBandReach;
  ui.panel(
      "BackgroundSky", nullptr,
      {kTop, {0.0f, -kPaintedGroundLine * 0.5f}, {bandWidth, kPaintedGroundLine}, kBackdropLayer},
      "white", sky.top);
  ui.panel("BackgroundGround", nullptr,
           {kTop,
            {0.0f, -kPaintedGroundLine - kBandReach * 0.5f},
            {bandWidth, kBandReach},
            kBackdropLayer},
           "white", sky.ground);
  const glm::vec2 painting = UIRect::kReferenceResolution;
  ui.panel("Background", nullptr, {kTop, {0.0f, -painting.y * 0.5f}, painting, kBackdropLayer},
           picture, sky.tint);
}

// Runs for every screen that opens, while the library belongs to the world's Audio system, so each
// clip is added only if its name is not there yet.
void ensureMenuClips(World& world) {
  AudioLibrary& clips = world.system<Audio>().library();
  if (!clips.contains("buttonSound")) clips.add("buttonSound", kClickSeconds);
  if (!clips.contains("menuMusic")) clips.add("menuMusic", kMenuMusicSeconds);
}

GameObject& addCamera(World& world, std::string name) {
  GameObject& camera = world.createObject(std::move(name));
  camera.setTag(tags::kMainCamera);
  camera.addComponent<Camera>();
  camera.transform().setPosition({0.0f, 1.0f, -10.0f});
  return camera;
}

void addFadeOverlay(const UiBuilder& ui) {
  GameObject& holder = ui.widget(names::kFadeOverlay, nullptr,
                                 {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kFadeLayer});
  Image& cover = ui.image(holder, "fade", {0.0f, 0.0f, 0.0f, 1.0f});
  holder.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  auto* fade = holder.addComponent<BgFade>();
  // BgFade works on this image, whose black starts at full alpha. The CanvasGroup is there only to
  // let the pointer through.
  fade->fadeBg = &cover;
  fade->fadeInTime = 0.5f;
  fade->fadeOutTime = 0.3f;
}

void addBackNavigation(World& world) {
  world.createObject("NavigateBack").addComponent<NavigateBack>();
}

void addMenuMusic(World& world) {
  GameObject& holder = world.createObject("MenuSoundBg");
  auto* music = holder.addComponent<AudioSource>();
  // Fetched by the name that ensureMenuClips registers, so that call has to come before this one.
  music->setClip(world.system<Audio>().loadClip("menuMusic"));
  music->setLoop(true);
  music->setVolume(0.6f);
  holder.addComponent<MusicBgCheck>();
}

void openScreen(const UiBuilder& ui, const char* picture, const Sky& sky) {
  ensureMenuClips(ui.world());
  addCamera(ui.world());
  addBackdrop(ui, picture, sky);
}

void finishScreen(const UiBuilder& ui, Music music) {
  if (music == Music::Plays) addMenuMusic(ui.world());
  addBackNavigation(ui.world());
  addFadeOverlay(ui);
}

Text& addCoinBalance(const UiBuilder& ui) {
  const glm::vec2 size = kCoinPanel;
  // Offsets from the right edge are negative, so the panel runs from left = right - 250 to right.
  const float right = -kEdgeMargin;
  const float left = right - size.x;
  ui.panel("CoinPanel", nullptr, {kTopRight, {right - size.x * 0.5f, kTopBarY}, size, kScreenLayer},
           "bar_frame", ui.palette().glass);
  const float coin = 48.0f;
  ui.panel("CoinIcon", nullptr,
           {kTopRight, {left + 12.0f + coin * 0.5f, kTopBarY}, {coin, coin}, kScreenLayer + 1},
           "coin", ui.palette().gold);
  // The coin takes left + 12 to left + 60, so the text starts at left + 72 and, with 14 kept free
  // at the right, is 250 - 72 - 14 = 164 wide. Left alignment keeps the number beside the coin
  // whatever its length.
  const float textLeft = left + 12.0f + coin + 12.0f;
  const float textWidth = right - 14.0f - textLeft;
  return ui.label(
      "CoinsTxt", nullptr,
      {kTopRight, {textLeft + textWidth * 0.5f, kTopBarY}, {textWidth, size.y}, kScreenLayer + 1},
      "0", {34, ui.palette().gold, TextAlignment::Left});
}

// The question and answers are children of the box, so they show and hide with it, but they carry
// their own layer, one above the box. Both answers call the same target and differ in operation
// and argument.
QuestionBox addQuestionBox(const UiBuilder& ui, GameObject* parent, int layer,
                           const Question& question, Component& target) {
  const Palette& colours = ui.palette();
  GameObject& box = ui.panel(question.boxName, parent, {kCentre, {0.0f, 0.0f}, kPopupBox, layer},
                             "panel", colours.panel)
                        .gameObject();
  ui.label(question.questionName, &box,
           {kCentre, {0.0f, 70.0f}, {kPopupBox.x - 60.0f, 100.0f}, layer + 1}, question.words,
           {40, colours.ink});
  // Centres at -130 and 130 with a width of 220 put the answers at -240 to -20 and 20 to 240, a
  // gap of 40 inside the 640 wide box.
  const auto answer = [&](float side) {
    return Place{kCentre, {side * 130.0f, -70.0f}, {220.0f, 84.0f}, layer + 1};
  };
  GameObject& yes = ui.button(question.yesName, &box, answer(-1.0f), "Yes", colours.danger, target,
                              question.yesOperation, question.yesArgument, kActionText);
  GameObject& no = ui.button(question.noName, &box, answer(1.0f), "No", colours.go, target,
                             question.noOperation, question.noArgument, kActionText);
  return {&box, &yes, &no};
}

// The shade is a child of the box yet lies one layer below it, so the layer decides what is in
// front, not the nesting. The caller needs to switch only the returned box.
GameObject& addQuestionPage(const UiBuilder& ui, const Question& question, Component& target) {
  GameObject& page = *addQuestionBox(ui, nullptr, kPopupLayer, question, target).box;
  ui.cover(std::string(question.boxName) + "Shade", &page, kPopupLayer - 1, ui.palette().shade);
  return page;
}

}  // namespace cc::menu
