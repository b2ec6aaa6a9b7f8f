#include "scenes/MenuScenes.h"

#include <array>
#include <string>
#include <vector>

#include "level/LevelComplete.h"
#include "level/LevelFailed.h"
#include "menus/BgFade.h"
#include "menus/CoasterSlection.h"
#include "menus/CurrentCoasterCart.h"
#include "menus/ExitPopUp.h"
#include "menus/FullScreenController.h"
#include "menus/LevelSelection.h"
#include "menus/LoadCurrentCart.h"
#include "menus/LoadCurrentLevel.h"
#include "menus/Loading.h"
#include "menus/MainMenu.h"
#include "menus/NavigateBack.h"
#include "menus/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/DontDestroyOnLoad.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "ride/MusicBgCheck.h"
#include "scenes/UiBuilder.h"

namespace cc {

namespace {

using ui::kActionText;
using ui::kBackdropLayer;
using ui::kBodyText;
using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kEdgeMargin;
using ui::kFadeLayer;
using ui::kHeadingText;
using ui::kLeft;
using ui::kLogoText;
using ui::kOverlayLayer;
using ui::kPopupLayer;
using ui::kRight;
using ui::kScreenLayer;
using ui::kTitleText;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
using ui::Palette;
using ui::Place;
using ui::UiBuilder;

constexpr int kMenuScene = 1;
constexpr int kLevelCount = 15;
constexpr int kLevelsPerPage = 5;

constexpr double kClickSeconds = 0.15;
constexpr double kMenuMusicSeconds = 48.0;

// ---------------------------------------------------------------- layout

// The bar along the top of a screen: Back and its neighbours on the left,
// the title in the middle, the coin balance on the right.
constexpr float kTopBarY = -58.0f;
constexpr glm::vec2 kTopButton{150.0f, 76.0f};
constexpr float kButtonGap = 12.0f;
// The bar along the bottom: one button in each corner.
constexpr float kBottomBarY = 56.0f;
constexpr glm::vec2 kCornerButton{210.0f, 76.0f};
constexpr glm::vec2 kArrowButton{110.0f, 110.0f};
// The coin balance at the right end of the top bar: room for a balance of
// seven digits.
constexpr glm::vec2 kCoinPanel{250.0f, 64.0f};
// A popup's question and its two answers.
constexpr glm::vec2 kPopupBox{640.0f, 340.0f};

// The top bar's button in `slot` (0 at the window's left edge).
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

// The browsing arrows at the sides, `lift` above the middle.
Place sideArrow(const glm::vec2& side, float lift) {
  const float inset = kEdgeMargin + kArrowButton.x * 0.5f;
  return {side, {side.x < 0.5f ? inset : -inset, lift}, kArrowButton, kScreenLayer};
}

Place screenTitle(float width) {
  return {kTop, {0.0f, kTopBarY}, {width, 84.0f}, kScreenLayer};
}

// ---------------------------------------------------------------- backdrops

// The painted backdrops are drawn for the reference screen's shape and hang
// from the top of the window. A window of another shape shows more below (or
// beside) the painting; the bands there carry the painting's own ground and
// sky colours, so that the painting seems to go on.
struct Sky {
  glm::vec4 tint;
  glm::vec4 top;     // the painting's colour along its top edge
  glm::vec4 ground;  // and along its bottom edge
};

constexpr Sky kDaySky{
    {0.2f, 0.45f, 0.8f, 1.0f}, {0.18f, 0.405f, 0.72f, 1.0f}, {0.113f, 0.254f, 0.451f, 1.0f}};
constexpr Sky kSunsetSky{
    {0.85f, 0.4f, 0.25f, 1.0f}, {0.765f, 0.36f, 0.225f, 1.0f}, {0.479f, 0.226f, 0.141f, 1.0f}};
constexpr Sky kNightSky{
    {0.1f, 0.12f, 0.22f, 1.0f}, {0.083f, 0.099f, 0.182f, 1.0f}, {0.05f, 0.06f, 0.11f, 1.0f}};

// Where the painted ground meets the sky, down from the painting's top.
constexpr float kPaintedGroundLine = 620.0f;
// Far enough to pass the edge of any window.
constexpr float kBandReach = 3000.0f;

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

// ---------------------------------------------------------------- shared parts

void ensureMenuClips(World& world) {
  AudioLibrary& clips = world.system<Audio>().library();
  if (!clips.contains("buttonSound")) clips.add("buttonSound", kClickSeconds);
  if (!clips.contains("menuMusic")) clips.add("menuMusic", kMenuMusicSeconds);
}

GameObject& addCamera(World& world, std::string name = "Main Camera") {
  GameObject& camera = world.createObject(std::move(name));
  camera.setTag("MainCamera");
  camera.addComponent<Camera>();
  camera.transform().setPosition({0.0f, 1.0f, -10.0f});
  return camera;
}

// The overlay starts opaque and fades away as the screen opens. The pointer
// passes through it, so that it never takes a click meant for the screen.
void addFadeOverlay(const UiBuilder& ui) {
  GameObject& holder = ui.widget("BgFadeObj", nullptr,
                                 {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kFadeLayer});
  Image& cover = ui.image(holder, "fade", {0.0f, 0.0f, 0.0f, 1.0f});
  holder.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  auto* fade = holder.addComponent<BgFade>();
  fade->fadeBg = &cover;
  fade->fadeInTime = 0.5f;
  fade->fadeOutTime = 0.3f;
}

void addBackNavigation(World& world) {
  world.createObject("NavigateBack").addComponent<NavigateBack>();
}

// The menu music; it follows the sound switch when its scene opens.
void addMenuMusic(World& world) {
  GameObject& holder = world.createObject("MenuSoundBg");
  auto* music = holder.addComponent<AudioSource>();
  music->setClip(world.system<Audio>().loadClip("menuMusic"));
  music->setLoop(true);
  music->setVolume(0.6f);
  holder.addComponent<MusicBgCheck>();
}

// What a painted menu screen starts with: the click and music clips, the
// camera the clicks play at and the painting.
void openScreen(const UiBuilder& ui, const char* picture, const Sky& sky) {
  ensureMenuClips(ui.world());
  addCamera(ui.world());
  addBackdrop(ui, picture, sky);
}

enum class Music { Plays, Silent };

// What a menu screen ends with: the back key, the music where it plays and,
// over everything, the fade overlay.
void finishScreen(const UiBuilder& ui, Music music) {
  if (music == Music::Plays) addMenuMusic(ui.world());
  addBackNavigation(ui.world());
  addFadeOverlay(ui);
}

// The coin balance in the top right corner: the coin, then the number.
Text& addCoinBalance(const UiBuilder& ui) {
  const glm::vec2 size = kCoinPanel;
  const float right = -kEdgeMargin;
  const float left = right - size.x;
  ui.panel("CoinPanel", nullptr, {kTopRight, {right - size.x * 0.5f, kTopBarY}, size, kScreenLayer},
           "bar_frame", ui.palette().glass);
  const float coin = 48.0f;
  ui.panel("CoinIcon", nullptr,
           {kTopRight, {left + 12.0f + coin * 0.5f, kTopBarY}, {coin, coin}, kScreenLayer + 1},
           "coin", ui.palette().gold);
  const float textLeft = left + 12.0f + coin + 12.0f;
  const float textWidth = right - 14.0f - textLeft;
  return ui.label(
      "CoinsTxt", nullptr,
      {kTopRight, {textLeft + textWidth * 0.5f, kTopBarY}, {textWidth, size.y}, kScreenLayer + 1},
      "0", {34, ui.palette().gold, TextAlignment::Left});
}

// A question with two answers: Yes on the left, No on the right, both
// calling an operation of the screen's controller.
struct Question {
  const char* boxName;
  const char* questionName;
  const char* words;
  const char* yesName;
  const char* yesOperation;
  const char* noName;
  const char* noOperation;
  Value yesArgument = Value::none();
  Value noArgument = Value::none();
};

struct QuestionBox {
  GameObject* box;
  GameObject* yes;
  GameObject* no;
};

QuestionBox addQuestionBox(const UiBuilder& ui, GameObject* parent, int layer,
                           const Question& question, Component& target) {
  const Palette& colours = ui.palette();
  GameObject& box = ui.panel(question.boxName, parent, {kCentre, {0.0f, 0.0f}, kPopupBox, layer},
                             "panel", colours.panel)
                        .gameObject();
  ui.label(question.questionName, &box,
           {kCentre, {0.0f, 70.0f}, {kPopupBox.x - 60.0f, 100.0f}, layer + 1}, question.words,
           {40, colours.ink});
  const auto answer = [&](float side) {
    return Place{kCentre, {side * 130.0f, -70.0f}, {220.0f, 84.0f}, layer + 1};
  };
  GameObject& yes = ui.button(question.yesName, &box, answer(-1.0f), "Yes", colours.danger, target,
                              question.yesOperation, question.yesArgument, kActionText);
  GameObject& no = ui.button(question.noName, &box, answer(1.0f), "No", colours.go, target,
                             question.noOperation, question.noArgument, kActionText);
  return {&box, &yes, &no};
}

// A question box that shows and hides as a whole, with the dim of the screen
// under it as its child.
GameObject& addQuestionPage(const UiBuilder& ui, const Question& question, Component& target) {
  GameObject& page = *addQuestionBox(ui, nullptr, kPopupLayer, question, target).box;
  ui.cover(std::string(question.boxName) + "Shade", &page, kPopupLayer - 1, ui.palette().shade);
  return page;
}

// ---------------------------------------------------------------- coaster models

struct Part {
  const char* name;
  const char* shape;
  glm::vec3 position;
  glm::vec3 size;
  glm::vec3 euler{0.0f};
};

void addPart(World& world, GameObject& car, const Part& part, std::string_view colour) {
  GameObject& piece = world.createObject(part.name, &car);
  piece.setTag("Primitive:" + std::string(part.shape) + ":" + std::string(colour));
  piece.transform().setLocalPosition(part.position);
  piece.transform().setLocalEulerAngles(part.euler);
  piece.transform().setLocalScale(part.size);
}

void addCommonParts(World& world, GameObject& car, const CoasterCar& look) {
  // Padded leather: dark enough to read as seats, light enough not to read
  // as holes in the body from the chase camera.
  const std::string_view seat = "#6a4a34";
  const std::string_view wheel = "#3c3c44";
  addPart(world, car, {"Body", "box", {0.0f, 0.75f, 0.0f}, {1.8f, 0.8f, 3.6f}}, look.bodyColour);
  addPart(world, car, {"Nose", "sphere", {0.0f, 0.75f, 1.8f}, {1.7f, 0.8f, 1.2f}}, look.trimColour);
  addPart(world, car, {"SeatFront", "box", {0.0f, 1.3f, 0.6f}, {1.4f, 0.5f, 0.7f}}, seat);
  addPart(world, car, {"SeatBack", "box", {0.0f, 1.3f, -0.7f}, {1.4f, 0.5f, 0.7f}}, seat);
  addPart(world, car, {"LapBar", "box", {0.0f, 1.65f, 0.95f}, {1.5f, 0.08f, 0.08f}},
          look.trimColour);
  const float wheelX = 0.95f;
  const float wheelZ = 1.2f;
  const glm::vec3 wheelSize{0.5f, 0.2f, 0.5f};
  const glm::vec3 sideways{0.0f, 0.0f, 90.0f};
  addPart(world, car, {"WheelFrontLeft", "cylinder", {-wheelX, 0.25f, wheelZ}, wheelSize, sideways},
          wheel);
  addPart(world, car, {"WheelFrontRight", "cylinder", {wheelX, 0.25f, wheelZ}, wheelSize, sideways},
          wheel);
  addPart(world, car, {"WheelBackLeft", "cylinder", {-wheelX, 0.25f, -wheelZ}, wheelSize, sideways},
          wheel);
  addPart(world, car, {"WheelBackRight", "cylinder", {wheelX, 0.25f, -wheelZ}, wheelSize, sideways},
          wheel);
}

// What makes each car recognisable at a glance.
void addSignatureParts(World& world, GameObject& car, int number, const CoasterCar& look) {
  const std::string_view trim = look.trimColour;
  switch (number) {
    case 1:  // a comet's tail fin
      addPart(world, car, {"TailFin", "box", {0.0f, 1.5f, -1.6f}, {0.12f, 0.9f, 0.9f}}, trim);
      break;
    case 2:  // racing stripes
      addPart(world, car, {"StripeLeft", "box", {-0.35f, 1.16f, 0.0f}, {0.25f, 0.03f, 3.6f}}, trim);
      addPart(world, car, {"StripeRight", "box", {0.35f, 1.16f, 0.0f}, {0.25f, 0.03f, 3.6f}}, trim);
      break;
    case 3:  // a snake's eyes and fangs on the nose
      addPart(world, car, {"EyeLeft", "sphere", {-0.45f, 1.1f, 2.1f}, {0.25f, 0.25f, 0.25f}},
              "#ffe600");
      addPart(world, car, {"EyeRight", "sphere", {0.45f, 1.1f, 2.1f}, {0.25f, 0.25f, 0.25f}},
              "#ffe600");
      addPart(world, car, {"Fangs", "box", {0.0f, 0.45f, 2.35f}, {0.6f, 0.25f, 0.1f}}, "#ffffff");
      break;
    case 4:  // wings
      addPart(world, car,
              {"WingLeft", "box", {-1.4f, 0.95f, 0.0f}, {1.0f, 0.08f, 1.6f}, {0.0f, 0.0f, -12.0f}},
              trim);
      addPart(world, car,
              {"WingRight", "box", {1.4f, 0.95f, 0.0f}, {1.0f, 0.08f, 1.6f}, {0.0f, 0.0f, 12.0f}},
              trim);
      break;
    case 5:  // a ghostly canopy over the seats
      addPart(world, car, {"Canopy", "sphere", {0.0f, 1.55f, 0.0f}, {1.6f, 0.9f, 2.4f}}, trim);
      break;
    default:  // dragon spikes along the back and a flame at the tail
      addPart(world, car, {"SpikeFront", "box", {0.0f, 1.35f, 1.5f}, {0.15f, 0.5f, 0.3f}}, trim);
      addPart(world, car, {"SpikeMiddle", "box", {0.0f, 1.9f, 0.0f}, {0.15f, 0.4f, 0.3f}}, trim);
      addPart(world, car, {"SpikeBack", "box", {0.0f, 1.35f, -1.5f}, {0.15f, 0.5f, 0.3f}}, trim);
      addPart(world, car, {"TailFlame", "sphere", {0.0f, 0.8f, -2.1f}, {0.7f, 0.5f, 0.7f}},
              "#ffb000");
      break;
  }
}

// ---------------------------------------------------------------- start scene

// The ad manager will own this scene; until then it holds what it can and
// opens the menu itself.
void buildStart(World& world) {
  GameObject& root = world.createObject("AppRoot");
  root.addComponent<DontDestroyOnLoad>();
  root.addComponent<FullScreenController>();
  // The one step the ad manager takes over: it opens build position 1 once
  // its menu picture has arrived.
  world.loadScene(kMenuScene);
}

// ---------------------------------------------------------------- main menu

void addExitPopUp(const UiBuilder& ui) {
  GameObject& holder = ui.world().createObject("ExitPopUp");
  auto* popUp = holder.addComponent<ExitPopUp>();
  GameObject& dim = ui.cover("ExitInNoNet", &holder, kPopupLayer, ui.palette().shade);
  const QuestionBox asked = addQuestionBox(ui, &dim, kPopupLayer + 1,
                                           {"PopUp", "ExitQuestion", "Leave Coaster Conductor?",
                                            "YesBtn", "YesClick", "NoBtn", "NoClick"},
                                           *popUp);
  popUp->ExitInNoNet = &dim;
  popUp->PopUp = asked.box;
  popUp->YesBtn = asked.yes;
  popUp->NoBtn = asked.no;
}

void addQuitPage(const UiBuilder& ui, MainMenu& menu) {
  menu.quitPage = &addQuestionPage(ui,
                                   {"QuitPage", "QuitQuestion", "Leave the park?", "QuitYesBtn",
                                    "QuitYes", "QuitNoBtn", "QuitNo"},
                                   menu);
}

// A round button in a bottom corner that appears once the menu has settled.
Image& addFadeButton(const UiBuilder& ui, std::string name, const glm::vec2& corner, float slot,
                     std::string picture, MainMenu& menu, std::string operation) {
  const float side = 96.0f;
  const float inset = kEdgeMargin + side * 0.5f + slot * (side + 24.0f);
  const Place place{corner,
                    {corner.x < 0.5f ? inset : -inset, kEdgeMargin + side * 0.5f},
                    {side, side},
                    kScreenLayer};
  GameObject& object = ui.widget(std::move(name), nullptr, place);
  Image& image = ui.image(object, std::move(picture), ui.palette().gold);
  object.addComponent<CanvasGroup>()->setAlpha(0.0f);
  object.addComponent<Button>()->addListener(Ref<Component>(&menu), std::move(operation));
  return image;
}

void buildMenu(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "menu_background", kDaySky);
  auto* menu = world.createObject("MainMenu").addComponent<MainMenu>();

  menu->title =
      &ui.label("Title", nullptr, {kTop, {0.0f, -150.0f}, {1000.0f, 130.0f}, kScreenLayer},
                "Coaster Conductor", {kLogoText, colours.gold})
           .gameObject();
  // One column, evenly spaced, Play the largest.
  const glm::vec2 wide{380.0f, 88.0f};
  const Place play{kCentre, {0.0f, 36.0f}, {380.0f, 104.0f}, kScreenLayer};
  const Place settings{kCentre, {0.0f, -84.0f}, wide, kScreenLayer};
  const Place quit{kCentre, {0.0f, -196.0f}, wide, kScreenLayer};
  menu->MainButtons = {&ui.button("PlayBtn", nullptr, play, "Play", colours.go, *menu, "LoadOnPlay",
                                  Value::none(), kHeadingText),
                       &ui.button("SettingsBtn", nullptr, settings, "Settings", colours.blue, *menu,
                                  "LoadOnSettings", Value::none(), kActionText),
                       &ui.button("QuitBtn", nullptr, quit, "Quit", colours.danger, *menu,
                                  "OnQuitNo", Value::none(), kActionText)};
  menu->fadeButtons = {
      &addFadeButton(ui, "MoreGamesBtn", kBottomLeft, 0.0f, "more_games", *menu, "MoreGames"),
      &addFadeButton(ui, "AchievementsBtn", kBottomRight, 1.0f, "achievements", *menu,
                     "Achievement"),
      &addFadeButton(ui, "LeaderboardBtn", kBottomRight, 0.0f, "leaderboard", *menu,
                     "LeaderBoard")};

  Image& bar =
      ui.panel("LoadingBg", nullptr, {kBottom, {0.0f, 24.0f}, {800.0f, 16.0f}, kScreenLayer}, "bar",
               colours.gold);
  bar.setFillMethod(FillMethod::Horizontal);
  bar.setFillAmount(0.0f);
  menu->loadingBg = &bar;

  addQuitPage(ui, *menu);
  addExitPopUp(ui);
  finishScreen(ui, Music::Plays);
}

// ---------------------------------------------------------------- loading screen

void buildLoading(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  addCamera(world);
  addBackdrop(ui, "loading_background", kNightSky);
  auto* loading = world.createObject("Loading").addComponent<Loading>();
  ui.label("LoadingTitle", nullptr, {kCentre, {0.0f, 120.0f}, {900.0f, 100.0f}, kScreenLayer},
           "Loading the ride\u2026", {56, colours.ink});
  ui.panel("LoadingBarFrame", nullptr, {kCentre, {0.0f, 0.0f}, {820.0f, 56.0f}, kScreenLayer},
           "bar_frame", colours.darkInk);
  Image& bar =
      ui.panel("LoadingBar", nullptr, {kCentre, {0.0f, 0.0f}, {800.0f, 40.0f}, kScreenLayer + 1},
               "bar", colours.gold);
  bar.setFillMethod(FillMethod::Horizontal);
  bar.setFillAmount(0.0f);
  loading->fillBar = &bar;
  // Empty until the load has started.
  loading->progressTxt =
      &ui.label("ProgressTxt", nullptr, {kCentre, {0.0f, -80.0f}, {300.0f, 70.0f}, kScreenLayer},
                "", {kHeadingText, colours.gold});
  ui.pill("LoadingTip", nullptr, {kBottom, {0.0f, 70.0f}, {1040.0f, 60.0f}, kScreenLayer},
          "Tip: brake before the station, and keep it slow where the track says so.",
          {kBodyText, colours.ink});
  addFadeOverlay(ui);
}

// ---------------------------------------------------------------- level selection

// The strip's pages lie this far apart: wider than any window, so that only
// the page shown is on screen, whatever the window's shape.
constexpr float kPageWidth = 1920.0f;
constexpr glm::vec2 kLevelTile{160.0f, 160.0f};
constexpr float kLevelSpacing = 196.0f;
constexpr float kLevelRowY = -16.0f;

Place levelTilePlace(int level) {
  const int page = (level - 1) / kLevelsPerPage;
  const int slot = (level - 1) % kLevelsPerPage;
  const float x = page * kPageWidth + (slot - (kLevelsPerPage - 1) * 0.5f) * kLevelSpacing;
  return {kCentre, {x, kLevelRowY}, kLevelTile, kScreenLayer};
}

GameObject& addLevelButton(const UiBuilder& ui, GameObject& strip, int level) {
  const std::string number = std::to_string(level);
  GameObject& levelButton = ui.face("LevelBtn" + number, &strip, levelTilePlace(level),
                                    "level_button", ui.palette().blue, number, 72);
  // Every tap area is live, so that a tap on a locked level is answered
  // ("Locked"). A trigger: it never pushes anything.
  levelButton.addComponent<BoxCollider>()->isTrigger = true;
  levelButton.addComponent<LoadCurrentLevel>()->currentLevel = level;
  return levelButton;
}

// Opaque, so that the number of a level still to come stays a surprise.
GameObject& addLevelLock(const UiBuilder& ui, GameObject& levelButton, int level) {
  Place cover = levelTilePlace(level);
  cover.layer = kOverlayLayer;
  return ui
      .panel("LevelLock" + std::to_string(level), &levelButton, cover, "lock",
             ui.palette().lockCover)
      .gameObject();
}

// Each page says which levels it holds; the heading slides with its page.
void addPageHeading(const UiBuilder& ui, GameObject& strip, int page) {
  const int first = page * kLevelsPerPage + 1;
  const int last = first + kLevelsPerPage - 1;
  ui.label("PageHeading" + std::to_string(page + 1), &strip,
           {kCentre, {page * kPageWidth, kLevelRowY + 140.0f}, {600.0f, 60.0f}, kScreenLayer},
           "Levels " + std::to_string(first) + "\u2013" + std::to_string(last),
           {36, ui.palette().ink});
}

void buildLevelSelection(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "levels_background", kSunsetSky);
  auto* screen = world.createObject("LevelSelection").addComponent<LevelSelection>();
  ui.label("Title", nullptr, screenTitle(560.0f), "Choose a Ride", {kTitleText, colours.ink});
  screen->totalCoinsTxt = &addCoinBalance(ui);

  GameObject& strip = world.createObject("AllLevels");
  screen->allLevels = &strip;
  const int pages = (kLevelCount + kLevelsPerPage - 1) / kLevelsPerPage;
  for (int page = 0; page < pages; ++page) {
    addPageHeading(ui, strip, page);
    screen->posses.push_back(-page * kPageWidth);
  }
  for (int level = 1; level <= kLevelCount; ++level) {
    GameObject& levelButton = addLevelButton(ui, strip, level);
    screen->levels.push_back(&levelButton);
    screen->levelsL.push_back(&addLevelLock(ui, levelButton, level));
  }

  ui.button("PrevBtn", nullptr, sideArrow(kLeft, kLevelRowY), "<", colours.blue, *screen,
            "preLevels", Value::none(), kHeadingText);
  ui.button("NextBtn", nullptr, sideArrow(kRight, kLevelRowY), ">", colours.blue, *screen,
            "nextLevels", Value::none(), kHeadingText);
  ui.button("BackBtn", nullptr, topBarSlot(0), "Back", colours.neutral, *screen, "LoadMenu");
  ui.button("MoreGamesBtn", nullptr, bottomRightCorner(), "More Games", colours.gold, *screen,
            "MoreGames");
  finishScreen(ui, Music::Plays);
}

// ---------------------------------------------------------------- garage

// The browsing list: one card per car along the bottom, between the corner
// buttons. The card of the car in view has a gold frame.
constexpr glm::vec2 kCardSize{118.0f, 96.0f};
constexpr float kCardSpacing = 132.0f;
constexpr float kCardRowY = 66.0f;
constexpr float kFrameWidth = 6.0f;
constexpr glm::vec4 kCardBacking{0.8f, 0.8f, 0.85f, 1.0f};
// The car's name and price, just above the cards.
constexpr float kPriceY = 160.0f;
constexpr float kCarHeading = -25.0f;

Place cardPlace(int number) {
  const float x = (number - (CoasterSlection::kCoasterCount + 1) * 0.5f) * kCardSpacing;
  return {kBottom, {x, kCardRowY}, kCardSize, kScreenLayer};
}

GameObject& addViewpoint(World& world, int number, const glm::vec3& carPosition) {
  GameObject& viewpoint = world.createObject("Char" + std::to_string(number) + "MovePos");
  // Aimed below the car's middle, so that the car stands in the open part of
  // the screen, above the price and the cards.
  const glm::vec3 eye = carPosition + glm::vec3(3.6f, 2.8f, 6.6f);
  viewpoint.transform().setPosition(eye);
  viewpoint.transform().lookAt(carPosition + glm::vec3(0.0f, 0.05f, 0.0f));
  return viewpoint;
}

glm::vec3 garageSpot(int number) {
  return {(number - 1) * 9.0f, 0.0f, 0.0f};
}

void addHallPart(World& world, std::string name, std::string_view colour, const glm::vec3& position,
                 const glm::vec3& size) {
  GameObject& part = world.createObject(std::move(name));
  part.setTag("Primitive:box:" + std::string(colour));
  part.transform().setPosition(position);
  part.transform().setLocalScale(size);
}

// A showroom long enough that the camera never sees past its ends.
void addGarageHall(World& world) {
  const float middle = garageSpot(CoasterSlection::kCoasterCount).x * 0.5f;
  const float length = 160.0f;
  addHallPart(world, "GarageFloor", "#5a5f66", {middle, -0.05f, 0.0f}, {length, 0.1f, 48.0f});
  addHallPart(world, "GarageWall", "#2f3a4a", {middle, 6.0f, -7.0f}, {length, 12.0f, 0.2f});
  addHallPart(world, "GarageWallStripe", "#e0a800", {middle, 2.4f, -6.85f}, {length, 0.18f, 0.1f});
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    GameObject& turntable = world.createObject("Turntable" + std::to_string(number));
    turntable.setTag("Primitive:cylinder:#c9ccd3");
    turntable.transform().setPosition(garageSpot(number) + glm::vec3(0.0f, 0.02f, 0.0f));
    turntable.transform().setLocalScale({5.5f, 0.08f, 5.5f});
  }
}

void addGarageCars(World& world, CoasterSlection& garage) {
  Ref<GameObject>* viewpoints[CoasterSlection::kCoasterCount] = {
      &garage.Char1MovePos, &garage.Char2MovePos, &garage.Char3MovePos,
      &garage.Char4MovePos, &garage.Char5MovePos, &garage.Char6MovePos};
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    GameObject& car = addCoasterModel(world, number);
    car.transform().setPosition(garageSpot(number));
    // Turned so that the camera sees it three-quarters on, nose and flank.
    car.transform().setLocalEulerAngles({0.0f, kCarHeading, 0.0f});
    garage.allCarts.push_back(&car);
    *viewpoints[number - 1] = &addViewpoint(world, number, garageSpot(number));
    garage.allCost.push_back(kCoasterCars[number - 1].price);
  }
}

std::string priceText(const CoasterCar& car) {
  const std::string price =
      car.price == 0 ? std::string("free") : std::to_string(car.price) + " coins";
  return std::string(car.name) + " \u2013 " + price;
}

// One label per car; the garage shows only the one of the car in view, and
// with it the frame round that car's card.
void addPriceLabels(const UiBuilder& ui, CoasterSlection& garage) {
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    const std::string n = std::to_string(number);
    Text& text =
        ui.pill("Price" + n, nullptr, {kBottom, {0.0f, kPriceY}, {600.0f, 56.0f}, kScreenLayer},
                priceText(kCoasterCars[number - 1]), {30, ui.palette().gold});
    Place frame = cardPlace(number);
    frame.size += 2.0f * kFrameWidth;
    frame.layer = kScreenLayer - 1;
    ui.panel("Selected" + n, &text.gameObject(), frame, "level_button", ui.palette().gold);
    garage.PriceTexts.push_back(&text.gameObject());
  }
}

// The arrows step through the list; a card selects its car directly.
void addBrowsingList(const UiBuilder& ui, CoasterSlection& garage) {
  GameObject& row = ui.world().createObject("CartList");
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    const std::string n = std::to_string(number);
    const Place place = cardPlace(number);
    GameObject& entryObject = ui.widget("CartEntry" + n, &row, place);
    ui.image(entryObject, "coaster_thumb" + n, kCardBacking);
    auto* entry = entryObject.addComponent<LoadCurrentCart>();
    entry->currentCart = number;
    entry->cartIndx = number;
    entryObject.addComponent<Button>()->addListener(Ref<Component>(entry), "CheckIndx");

    Place dim = place;
    dim.layer = kOverlayLayer;
    GameObject& lock =
        ui.panel("CartLock" + n, &entryObject, dim, "shade", ui.palette().shade).gameObject();
    entry->lockImg = &lock;
    const Place padlock{kBottom, place.position, {40.0f, 46.0f}, kOverlayLayer + 1};
    garage.allCoasterLocks.push_back(
        &ui.panel("CoasterLock" + n, &lock, padlock, "lock", ui.palette().gold).gameObject());
    garage.curCart.push_back(entry);
  }
}

// A button stacked `above` button rows over a bottom corner.
Place overCorner(Place corner, int above) {
  corner.position.y += above * (kCornerButton.y + 14.0f);
  return corner;
}

void addGarageButtons(const UiBuilder& ui, CoasterSlection& garage) {
  const Palette& colours = ui.palette();
  ui.button("PrevBtn", nullptr, sideArrow(kLeft, 40.0f), "<", colours.blue, garage, "preLevels",
            Value::none(), kHeadingText);
  ui.button("NextBtn", nullptr, sideArrow(kRight, 40.0f), ">", colours.blue, garage, "nextLevels",
            Value::none(), kHeadingText);
  // The right corner goes on: Ride!, and Buy over it for a car not owned.
  garage.continueBtn = &ui.button("ContinueBtn", nullptr, bottomRightCorner(), "Ride!", colours.go,
                                  garage, "ContinueGame", Value::none(), kActionText);
  garage.buyBtn = &ui.button("BuyBtn", nullptr, overCorner(bottomRightCorner(), 1), "Buy",
                             colours.gold, garage, "BuyCoaster", Value::none(), kActionText);
  // The left corner: other games, and the two offers this garage keeps
  // hidden.
  ui.button("MoreGamesBtn", nullptr, bottomLeftCorner(), "More Games", colours.gold, garage,
            "MoreGames");
  garage.watchVideoBtn = &ui.button("WatchVideoBtn", nullptr, overCorner(bottomLeftCorner(), 1),
                                    "Free coins", colours.blue, garage, "MoreGames");
  garage.shareBtn = &ui.button("ShareBtn", nullptr, overCorner(bottomLeftCorner(), 2), "Share",
                               colours.blue, garage, "MoreGames");
  ui.button("BackBtn", nullptr, topBarSlot(0), "Back", colours.neutral, garage,
            "LoadLevelSeletion");
  ui.button("HomeBtn", nullptr, topBarSlot(1), "Home", colours.neutral, garage, "GoToHome");
  ui.button("SettingsBtn", nullptr, topBarSlot(2), "Settings", colours.blue, garage,
            "LoadSettings");
  // Left of the coin balance.
  const glm::vec2 exitSize{120.0f, kTopButton.y};
  ui.button("ExitBtn", nullptr,
            {kTopRight,
             {-kEdgeMargin - kCoinPanel.x - kButtonGap - exitSize.x * 0.5f, kTopBarY},
             exitSize,
             kScreenLayer},
            "Exit", colours.danger, garage, "ExitPageClick");

  GameObject& page =
      addQuestionPage(ui,
                      {"ExitPage", "ExitQuestion", "Quit the game?", "ExitYesBtn", "Exitgame",
                       "ExitNoBtn", "Exitgame", Value::of(true), Value::of(false)},
                      garage);
  page.setActive(false);
  garage.ExitPage = &page;
}

void buildCoasterSelection(World& world) {
  const UiBuilder ui(world);
  ensureMenuClips(world);
  // The controller first: it makes the free first car owned before the
  // browsing entries read their locks.
  auto* garage = world.createObject("CoasterSelection").addComponent<CoasterSlection>();
  GameObject& camera = addCamera(world, "CameraObj");
  garage->CameraObj = &camera;
  addGarageHall(world);
  addGarageCars(world, *garage);
  camera.transform().setPosition(garage->Char1MovePos.get()->transform().position());
  camera.transform().setRotation(garage->Char1MovePos.get()->transform().rotation());

  ui.label("Title", nullptr, screenTitle(280.0f), "Garage", {kTitleText, ui.palette().ink});
  garage->totalCoinsTxt = &addCoinBalance(ui);
  addPriceLabels(ui, *garage);
  addBrowsingList(ui, *garage);
  addGarageButtons(ui, *garage);
  finishScreen(ui, Music::Plays);
}

// ---------------------------------------------------------------- settings

void buildSettings(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "settings_background", kNightSky);
  auto* settings = world.createObject("Settings").addComponent<Settings>();
  ui.label("Title", nullptr, screenTitle(400.0f), "Settings", {kTitleText, colours.ink});

  // The game's one setting on a card: its name on the left, the switch on
  // the right.
  const float rowY = 50.0f;
  ui.panel("SoundPanel", nullptr, {kCentre, {0.0f, rowY}, {560.0f, 150.0f}, kScreenLayer}, "panel",
           colours.panel);
  ui.label("SoundLabel", nullptr, {kCentre, {-100.0f, rowY}, {280.0f, 80.0f}, kScreenLayer + 1},
           "Sound", {kHeadingText, colours.ink, TextAlignment::Left});
  // One switch, two faces; the one shown says what a click does next.
  GameObject& soundSwitch = ui.widget("SoundSwitch", nullptr,
                                      {kCentre, {150.0f, rowY}, {180.0f, 90.0f}, kScreenLayer + 1});
  settings->music_On = &ui.image(soundSwitch, "sound_on", colours.go);
  settings->music_Off = &ui.image(soundSwitch, "sound_off", colours.neutral);
  soundSwitch.addComponent<Button>()->addListener(*settings, [settings] {
    const Image* onFace = settings->music_On.get();
    if (onFace && onFace->enabled()) {
      settings->MusicOff();
    } else {
      settings->MusicOn();
    }
  });

  ui.button("BackBtn", nullptr, topBarSlot(0), "Back", colours.neutral, *settings, "LoadBack");
  const glm::vec2 wide{260.0f, 88.0f};
  ui.button("HomeBtn", nullptr, {kCentre, {-150.0f, -130.0f}, wide, kScreenLayer}, "Garage",
            colours.blue, *settings, "LoadHome", Value::none(), kActionText);
  ui.button("MoreGamesBtn", nullptr, {kCentre, {150.0f, -130.0f}, wide, kScreenLayer}, "More Games",
            colours.gold, *settings, "MoreGames", Value::none(), kActionText);
  finishScreen(ui, Music::Plays);
}

// ---------------------------------------------------------------- result screens

// The results on a card, one row each: what it is on the left, the number
// on the right.
struct ResultRow {
  const char* caption;
  const char* name;
};

constexpr float kResultRowHeight = 64.0f;
constexpr float kResultCardWidth = 560.0f;

template <size_t N>
std::array<Text*, N> addResultCard(const UiBuilder& ui, float centreY,
                                   const std::array<ResultRow, N>& rows) {
  const Palette& colours = ui.palette();
  const float height = N * kResultRowHeight + 40.0f;
  GameObject& card = ui.panel("ResultCard", nullptr,
                              {kCentre, {0.0f, centreY}, {kResultCardWidth, height}, kScreenLayer},
                              "panel", colours.panel)
                         .gameObject();
  std::array<Text*, N> values{};
  const float inner = kResultCardWidth - 60.0f;
  for (size_t i = 0; i < N; ++i) {
    const float y = centreY + ((N - 1) * 0.5f - static_cast<float>(i)) * kResultRowHeight;
    const Place whole{kCentre, {0.0f, y}, {inner, kResultRowHeight}, kScreenLayer + 1};
    ui.label(std::string(rows[i].name) + "Label", &card, whole, rows[i].caption,
             {34, colours.ink, TextAlignment::Left});
    values[i] =
        &ui.label(rows[i].name, &card, whole, "0", {40, colours.gold, TextAlignment::Right});
  }
  return values;
}

// The result screens' buttons: one row across the middle of the screen,
// each button swinging in on its own (the screen's controller holds them).
struct ResultButton {
  const char* name;
  const char* caption;
  glm::vec4 colour;
  const char* operation;
  Ref<GameObject>* held;
};

void addResultButtons(const UiBuilder& ui, Component& screen, float width,
                      const std::vector<ResultButton>& buttons) {
  const float gap = 24.0f;
  const float count = static_cast<float>(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * (width + gap);
    const ResultButton& b = buttons[i];
    *b.held = &ui.button(b.name, nullptr, {kCentre, {x, -170.0f}, {width, 90.0f}, kScreenLayer},
                         b.caption, b.colour, screen, b.operation, Value::none(), kActionText);
  }
}

Text& addResultTitle(const UiBuilder& ui, std::string words, const glm::vec4& colour) {
  return ui.label("Title", nullptr, {kTop, {0.0f, -100.0f}, {900.0f, 110.0f}, kScreenLayer},
                  std::move(words), {72, colour});
}

void buildLevelComplete(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "complete_background", kDaySky);
  auto* screen = world.createObject("LevelComplete").addComponent<LevelComplete>();
  addResultTitle(ui, "Level Complete!", colours.gold);
  const auto values = addResultCard<3>(ui, 50.0f,
                                       {{{"Level score", "LevelScoreTxt"},
                                         {"Total score", "TotalScoreTxt"},
                                         {"Coins", "CoinsTxt"}}});
  screen->levelScoreTxt = values[0];
  screen->totalScoreTxt = values[1];
  screen->totalCoinsTxt = values[2];
  addResultButtons(ui, *screen, 230.0f,
                   {{"HomeBtn", "Garage", colours.neutral, "GoToHome", &screen->homeBtn},
                    {"ShareBtn", "Share", colours.blue, "ShareNow", &screen->shareBtn},
                    {"MoreGamesBtn", "More Games", colours.gold, "MoreGames", &screen->mgBtn},
                    {"ContinueBtn", "Continue", colours.go, "ContinueGame", &screen->continueBtn}});
  finishScreen(ui, Music::Silent);
}

void buildLevelFailed(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "failed_background", kSunsetSky);
  auto* screen = world.createObject("LevelFailed").addComponent<LevelFailed>();
  // White: red letters would sink into the sunset.
  addResultTitle(ui, "Level Failed", colours.ink);
  const auto values =
      addResultCard<2>(ui, 50.0f, {{{"Total score", "TotalScoreTxt"}, {"Coins", "CoinsTxt"}}});
  screen->totalScoreTxt = values[0];
  screen->totalCoinsTxt = values[1];
  addResultButtons(ui, *screen, 250.0f,
                   {{"HomeBtn", "Garage", colours.neutral, "GoToHome", &screen->homeBtn},
                    {"MoreGamesBtn", "More Games", colours.gold, "MoreGames", &screen->mgBtn},
                    {"RetryBtn", "Retry", colours.go, "RetryGame", &screen->retryBtn}});
  finishScreen(ui, Music::Silent);
}

}  // namespace

GameObject& addCoasterModel(World& world, int number, GameObject* parent) {
  const int index = number >= 1 && number <= CoasterSlection::kCoasterCount ? number - 1 : 0;
  const CoasterCar& look = kCoasterCars[index];
  GameObject& car = world.createObject("Coaster" + std::to_string(index + 1), parent);
  addCommonParts(world, car, look);
  addSignatureParts(world, car, index + 1, look);
  return car;
}

std::vector<Ref<GameObject>> addCoasterModels(World& world, GameObject* parent) {
  std::vector<Ref<GameObject>> models;
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    models.push_back(&addCoasterModel(world, number, parent));
  }
  return models;
}

void addStartScene(SceneRegistry& scenes) {
  scenes.add("Start", buildStart);
}

void addMenuScenes(SceneRegistry& scenes) {
  scenes.add("Menu", buildMenu);
  scenes.add("Loading", buildLoading);
  scenes.add("LevelSelection", buildLevelSelection);
  scenes.add("CoasterSelection", buildCoasterSelection);
  scenes.add("Settings", buildSettings);
  scenes.add("LevelComplete", buildLevelComplete);
  scenes.add("LevelFailed", buildLevelFailed);
}

void registerMenuClasses() {
  registerClass<BgFade>();
  registerClass<CoasterSlection>();
  registerClass<CurrentCoasterCart>();
  registerClass<ExitPopUp>();
  registerClass<FullScreenController>();
  registerClass<LevelComplete>();
  registerClass<LevelFailed>();
  registerClass<LevelSelection>();
  registerClass<LoadCurrentCart>();
  registerClass<LoadCurrentLevel>();
  registerClass<Loading>();
  registerClass<MainMenu>();
  registerClass<NavigateBack>();
  registerClass<Settings>();
}

}  // namespace cc
