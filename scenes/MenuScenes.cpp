#include "scenes/MenuScenes.h"

#include <string>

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

namespace cc {

namespace {

// ---------------------------------------------------------------- look

constexpr int kMenuScene = 1;
constexpr int kLevelCount = 15;
constexpr int kLevelsPerPage = 5;
constexpr float kPageWidth = 1280.0f;

constexpr int kBackgroundLayer = 0;
constexpr int kWidgetLayer = 10;
constexpr int kOverlayLayer = 20;
constexpr int kPopupLayer = 30;
constexpr int kFadeLayer = 100;

constexpr double kClickSeconds = 0.15;
constexpr double kMenuMusicSeconds = 48.0;

const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kDarkInk{0.12f, 0.12f, 0.16f, 1.0f};
const glm::vec4 kSky{0.20f, 0.45f, 0.80f, 1.0f};
const glm::vec4 kSunset{0.85f, 0.40f, 0.25f, 1.0f};
const glm::vec4 kNight{0.10f, 0.12f, 0.22f, 1.0f};
const glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};
const glm::vec4 kGreen{0.20f, 0.70f, 0.30f, 1.0f};
const glm::vec4 kRed{0.85f, 0.20f, 0.20f, 1.0f};
const glm::vec4 kGrey{0.45f, 0.45f, 0.50f, 1.0f};
const glm::vec4 kPanel{0.08f, 0.10f, 0.18f, 0.92f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};

const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kBottomLeft{0.0f, 0.0f};
const glm::vec2 kBottom{0.5f, 0.0f};
const glm::vec2 kBottomRight{1.0f, 0.0f};

// ---------------------------------------------------------------- widgets

struct Place {
  glm::vec2 anchor = kCentre;
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 100.0f};
  int layer = kWidgetLayer;
};

GameObject& widget(World& world, std::string name, GameObject* parent, const Place& place) {
  GameObject& object = world.createObject(std::move(name), parent);
  auto* rect = object.addComponent<UIRect>();
  rect->setAnchor(place.anchor);
  rect->setPosition(place.position);
  rect->setSize(place.size);
  rect->setLayer(place.layer);
  return object;
}

Image* addImage(GameObject& object, std::string picture, const glm::vec4& colour) {
  auto* image = object.addComponent<Image>();
  image->setPicture(std::move(picture));
  image->setColor(colour);
  return image;
}

Image* panel(World& world, std::string name, GameObject* parent, const Place& place,
             std::string picture, const glm::vec4& colour) {
  return addImage(widget(world, std::move(name), parent, place), std::move(picture), colour);
}

Text* label(World& world, std::string name, GameObject* parent, const Place& place,
            std::string text, int fontSize, const glm::vec4& colour = kInk) {
  auto* label = widget(world, std::move(name), parent, place).addComponent<Text>();
  label->setText(std::move(text));
  label->setFontSize(fontSize);
  label->setColor(colour);
  return label;
}

// A captioned button bound to an operation of the screen's controller.
GameObject& button(World& world, std::string name, GameObject* parent, const Place& place,
                   std::string caption, Component& target, std::string operation,
                   const glm::vec4& colour = kGreen, Value argument = Value::none()) {
  const std::string captionName = name + "Label";
  GameObject& object = widget(world, std::move(name), parent, place);
  addImage(object, "button", colour);
  object.addComponent<Button>()->addListener(Ref<Component>(&target), std::move(operation),
                                             std::move(argument));
  Place captionPlace = place;
  captionPlace.layer = place.layer + 1;
  label(world, captionName, &object, captionPlace, std::move(caption), 28);
  return object;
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

void addBackground(World& world, const glm::vec4& colour, std::string picture) {
  panel(world, "Background", nullptr,
        {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kBackgroundLayer}, std::move(picture),
        colour);
}

// The overlay starts opaque and fades away as the screen opens. The pointer
// passes through it, so that it never takes a click meant for the screen.
void addFadeOverlay(World& world) {
  GameObject& holder = widget(world, "BgFadeObj", nullptr,
                              {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kFadeLayer});
  Image* cover = addImage(holder, "fade", {0.0f, 0.0f, 0.0f, 1.0f});
  holder.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  auto* fade = holder.addComponent<BgFade>();
  fade->fadeBg = cover;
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

Text* addCoinBalance(World& world, GameObject* parent) {
  panel(world, "CoinIcon", parent, {kTopRight, {-210.0f, -50.0f}, {56.0f, 56.0f}}, "coin", kGold);
  return label(world, "CoinsTxt", parent, {kTopRight, {-110.0f, -50.0f}, {160.0f, 60.0f}}, "0", 34,
               kGold);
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
  const std::string_view seat = "#2b2b2b";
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

void addExitPopUp(World& world) {
  GameObject& holder = world.createObject("ExitPopUp");
  auto* popUp = holder.addComponent<ExitPopUp>();
  GameObject& panelObject =
      widget(world, "ExitInNoNet", &holder,
             {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kPopupLayer});
  addImage(panelObject, "shade", kShade);
  Image* box = panel(world, "PopUp", &panelObject,
                     {kCentre, {0.0f, 20.0f}, {620.0f, 320.0f}, kPopupLayer + 1}, "panel", kPanel);
  label(world, "ExitQuestion", &box->gameObject(),
        {kCentre, {0.0f, 80.0f}, {560.0f, 80.0f}, kPopupLayer + 2}, "Leave Coaster Conductor?", 36);
  popUp->ExitInNoNet = &panelObject;
  popUp->PopUp = &box->gameObject();
  popUp->YesBtn = &button(world, "YesBtn", &box->gameObject(),
                          {kCentre, {-130.0f, -60.0f}, {200.0f, 80.0f}, kPopupLayer + 2}, "Yes",
                          *popUp, "YesClick", kRed);
  popUp->NoBtn = &button(world, "NoBtn", &box->gameObject(),
                         {kCentre, {130.0f, -60.0f}, {200.0f, 80.0f}, kPopupLayer + 2}, "No",
                         *popUp, "NoClick", kGreen);
}

void addQuitPage(World& world, MainMenu& menu) {
  Image* page = panel(world, "QuitPage", nullptr,
                      {kCentre, {0.0f, 0.0f}, {640.0f, 340.0f}, kPopupLayer}, "panel", kPanel);
  GameObject& pageObject = page->gameObject();
  label(world, "QuitQuestion", &pageObject,
        {kCentre, {0.0f, 80.0f}, {580.0f, 80.0f}, kPopupLayer + 1}, "Leave the park?", 40);
  button(world, "QuitYesBtn", &pageObject,
         {kCentre, {-130.0f, -60.0f}, {200.0f, 80.0f}, kPopupLayer + 1}, "Yes", menu, "QuitYes",
         kRed);
  button(world, "QuitNoBtn", &pageObject,
         {kCentre, {130.0f, -60.0f}, {200.0f, 80.0f}, kPopupLayer + 1}, "No", menu, "QuitNo");
  menu.quitPage = &pageObject;
}

// A small round button that appears once the menu has settled.
Image* fadeButton(World& world, std::string name, const Place& place, std::string picture,
                  MainMenu& menu, std::string operation) {
  GameObject& object = widget(world, std::move(name), nullptr, place);
  Image* image = addImage(object, std::move(picture), kGold);
  object.addComponent<CanvasGroup>()->setAlpha(0.0f);
  object.addComponent<Button>()->addListener(Ref<Component>(&menu), std::move(operation));
  return image;
}

void buildMenu(World& world) {
  ensureMenuClips(world);
  addCamera(world);
  addBackground(world, kSky, "menu_background");
  auto* menu = world.createObject("MainMenu").addComponent<MainMenu>();

  menu->title = &label(world, "Title", nullptr, {kTop, {0.0f, -140.0f}, {900.0f, 140.0f}},
                       "Coaster Conductor", 84, kGold)
                     ->gameObject();
  const Place play{kCentre, {0.0f, 10.0f}, {360.0f, 100.0f}};
  const Place settings{kCentre, {0.0f, -110.0f}, {360.0f, 90.0f}};
  const Place quit{kCentre, {0.0f, -220.0f}, {360.0f, 90.0f}};
  menu->MainButtons = {
      &button(world, "PlayBtn", nullptr, play, "Play", *menu, "LoadOnPlay"),
      &button(world, "SettingsBtn", nullptr, settings, "Settings", *menu, "LoadOnSettings", kSky),
      &button(world, "QuitBtn", nullptr, quit, "Quit", *menu, "OnQuitNo", kRed)};
  menu->fadeButtons = {
      fadeButton(world, "MoreGamesBtn", {kBottomLeft, {80.0f, 80.0f}, {96.0f, 96.0f}}, "more_games",
                 *menu, "MoreGames"),
      fadeButton(world, "AchievementsBtn", {kBottomRight, {-200.0f, 80.0f}, {96.0f, 96.0f}},
                 "achievements", *menu, "Achievement"),
      fadeButton(world, "LeaderboardBtn", {kBottomRight, {-80.0f, 80.0f}, {96.0f, 96.0f}},
                 "leaderboard", *menu, "LeaderBoard")};

  Image* bar =
      panel(world, "LoadingBg", nullptr, {kBottom, {0.0f, 24.0f}, {800.0f, 16.0f}}, "bar", kGold);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillAmount(0.0f);
  menu->loadingBg = bar;

  addQuitPage(world, *menu);
  addExitPopUp(world);
  addMenuMusic(world);
  addBackNavigation(world);
  addFadeOverlay(world);
}

// ---------------------------------------------------------------- loading screen

void buildLoading(World& world) {
  addCamera(world);
  addBackground(world, kNight, "loading_background");
  auto* loading = world.createObject("Loading").addComponent<Loading>();
  label(world, "LoadingTitle", nullptr, {kCentre, {0.0f, 120.0f}, {800.0f, 100.0f}},
        "Loading the ride...", 56);
  panel(world, "LoadingBarFrame", nullptr, {kCentre, {0.0f, 0.0f}, {820.0f, 56.0f}}, "bar_frame",
        kDarkInk);
  Image* bar = panel(world, "LoadingBar", nullptr,
                     {kCentre, {0.0f, 0.0f}, {800.0f, 40.0f}, kWidgetLayer + 1}, "bar", kGold);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillAmount(0.0f);
  loading->fillBar = bar;
  // Empty until the load has started.
  loading->progressTxt = label(world, "ProgressTxt", nullptr,
                               {kCentre, {0.0f, -80.0f}, {300.0f, 70.0f}}, "", 44, kGold);
  label(world, "LoadingTip", nullptr, {kBottom, {0.0f, 90.0f}, {1100.0f, 60.0f}},
        "Tip: brake before the station, and keep it slow where the track says so.", 26);
  addFadeOverlay(world);
}

// ---------------------------------------------------------------- level selection

GameObject& addLevelButton(World& world, GameObject& strip, int level) {
  const int page = (level - 1) / kLevelsPerPage;
  const int slot = (level - 1) % kLevelsPerPage;
  const Place place{kCentre, {page * kPageWidth + (slot - 2) * 210.0f, -20.0f}, {170.0f, 170.0f}};
  const std::string number = std::to_string(level);
  GameObject& levelButton = widget(world, "LevelBtn" + number, &strip, place);
  addImage(levelButton, "level_button", kSky);
  // Every tap area is live, so that a tap on a locked level is answered
  // ("Locked"). A trigger: it never pushes anything.
  levelButton.addComponent<BoxCollider>()->isTrigger = true;
  levelButton.addComponent<LoadCurrentLevel>()->currentLevel = level;
  Place caption = place;
  caption.layer = kWidgetLayer + 1;
  label(world, "LevelNumber" + number, &levelButton, caption, number, 64);
  return levelButton;
}

GameObject& addLevelLock(World& world, GameObject& levelButton, int level) {
  const UIRect* rect = levelButton.getComponent<UIRect>();
  const Place place{kCentre, rect->position(), rect->size(), kOverlayLayer};
  return panel(world, "LevelLock" + std::to_string(level), &levelButton, place, "lock", kShade)
      ->gameObject();
}

void buildLevelSelection(World& world) {
  ensureMenuClips(world);
  addCamera(world);
  addBackground(world, kSunset, "levels_background");
  auto* screen = world.createObject("LevelSelection").addComponent<LevelSelection>();
  label(world, "Title", nullptr, {kTop, {0.0f, -70.0f}, {800.0f, 100.0f}}, "Choose a Ride", 60);
  screen->totalCoinsTxt = addCoinBalance(world, nullptr);

  GameObject& strip = world.createObject("AllLevels");
  screen->allLevels = &strip;
  for (int level = 1; level <= kLevelCount; ++level) {
    GameObject& levelButton = addLevelButton(world, strip, level);
    screen->levels.push_back(&levelButton);
    screen->levelsL.push_back(&addLevelLock(world, levelButton, level));
  }
  screen->posses = {0.0f, -kPageWidth, -2.0f * kPageWidth};

  button(world, "PrevBtn", nullptr, {{0.0f, 0.5f}, {90.0f, -20.0f}, {110.0f, 110.0f}}, "<", *screen,
         "preLevels", kSky);
  button(world, "NextBtn", nullptr, {{1.0f, 0.5f}, {-90.0f, -20.0f}, {110.0f, 110.0f}}, ">",
         *screen, "nextLevels", kSky);
  button(world, "BackBtn", nullptr, {kTopLeft, {100.0f, -60.0f}, {160.0f, 80.0f}}, "Back", *screen,
         "LoadMenu", kGrey);
  button(world, "MoreGamesBtn", nullptr, {kBottomRight, {-140.0f, 70.0f}, {240.0f, 80.0f}},
         "More Games", *screen, "MoreGames", kGold);
  addMenuMusic(world);
  addBackNavigation(world);
  addFadeOverlay(world);
}

// ---------------------------------------------------------------- garage

GameObject& addViewpoint(World& world, int number, const glm::vec3& carPosition) {
  GameObject& viewpoint = world.createObject("Char" + std::to_string(number) + "MovePos");
  const glm::vec3 eye = carPosition + glm::vec3(3.5f, 2.6f, 6.0f);
  viewpoint.transform().setPosition(eye);
  viewpoint.transform().lookAt(carPosition + glm::vec3(0.0f, 0.8f, 0.0f));
  return viewpoint;
}

glm::vec3 garageSpot(int number) {
  return {(number - 1) * 9.0f, 0.0f, 0.0f};
}

void addGarageHall(World& world) {
  GameObject& floor = world.createObject("GarageFloor");
  floor.setTag("Primitive:box:#5a5f66");
  floor.transform().setPosition({22.5f, -0.05f, 0.0f});
  floor.transform().setLocalScale({70.0f, 0.1f, 24.0f});
  GameObject& wall = world.createObject("GarageWall");
  wall.setTag("Primitive:box:#2f3a4a");
  wall.transform().setPosition({22.5f, 4.0f, -6.0f});
  wall.transform().setLocalScale({70.0f, 8.0f, 0.2f});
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
    car.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    garage.allCarts.push_back(&car);
    *viewpoints[number - 1] = &addViewpoint(world, number, garageSpot(number));
    garage.allCost.push_back(kCoasterCars[number - 1].price);
  }
}

void addPriceLabels(World& world, CoasterSlection& garage) {
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    const CoasterCar& car = kCoasterCars[number - 1];
    const std::string price =
        car.price == 0 ? std::string("free") : std::to_string(car.price) + " coins";
    Text* text = label(world, "Price" + std::to_string(number), nullptr,
                       {kBottom, {0.0f, 250.0f}, {800.0f, 70.0f}},
                       std::string(car.name) + "  -  " + price, 40, kGold);
    garage.PriceTexts.push_back(&text->gameObject());
  }
}

// The browsing list: one thumbnail per car. The arrows step through the
// list; a thumbnail selects its car directly.
void addBrowsingList(World& world, CoasterSlection& garage) {
  GameObject& row = world.createObject("CartList");
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    const std::string n = std::to_string(number);
    const CoasterCar& car = kCoasterCars[number - 1];
    const Place place{kBottom, {(number - 3.5f) * 150.0f, 110.0f}, {130.0f, 110.0f}};
    GameObject& entryObject = widget(world, "CartEntry" + n, &row, place);
    addImage(entryObject, "coaster_thumb" + n, glm::vec4(0.8f, 0.8f, 0.85f, 1.0f));
    auto* entry = entryObject.addComponent<LoadCurrentCart>();
    entry->currentCart = number;
    entry->cartIndx = number;
    entryObject.addComponent<Button>()->addListener(Ref<Component>(entry), "CheckIndx");
    Place caption = place;
    caption.position.y -= 72.0f;
    caption.size.y = 30.0f;
    label(world, "CartName" + n, &entryObject, caption, std::string(car.name), 18);

    Place dim = place;
    dim.layer = kOverlayLayer;
    GameObject& lock =
        panel(world, "CartLock" + n, &entryObject, dim, "shade", kShade)->gameObject();
    entry->lockImg = &lock;
    Place padlock{kBottom, place.position, {48.0f, 56.0f}, kOverlayLayer + 1};
    garage.allCoasterLocks.push_back(
        &panel(world, "CoasterLock" + n, &lock, padlock, "lock", kGold)->gameObject());
    garage.curCart.push_back(entry);
  }
}

void addGarageButtons(World& world, CoasterSlection& garage) {
  button(world, "PrevBtn", nullptr, {{0.0f, 0.5f}, {90.0f, 40.0f}, {110.0f, 110.0f}}, "<", garage,
         "preLevels", kSky);
  button(world, "NextBtn", nullptr, {{1.0f, 0.5f}, {-90.0f, 40.0f}, {110.0f, 110.0f}}, ">", garage,
         "nextLevels", kSky);
  garage.continueBtn =
      &button(world, "ContinueBtn", nullptr, {kBottomRight, {-150.0f, 60.0f}, {240.0f, 90.0f}},
              "Ride!", garage, "ContinueGame");
  garage.buyBtn = &button(world, "BuyBtn", nullptr, {kBottom, {0.0f, 330.0f}, {240.0f, 80.0f}},
                          "Buy", garage, "BuyCoaster", kGold);
  garage.shareBtn =
      &button(world, "ShareBtn", nullptr, {kBottomLeft, {150.0f, 160.0f}, {200.0f, 70.0f}}, "Share",
              garage, "MoreGames", kSky);
  garage.watchVideoBtn =
      &button(world, "WatchVideoBtn", nullptr, {kBottomLeft, {150.0f, 240.0f}, {200.0f, 70.0f}},
              "Free coins", garage, "MoreGames", kSky);
  button(world, "BackBtn", nullptr, {kTopLeft, {100.0f, -60.0f}, {160.0f, 80.0f}}, "Back", garage,
         "LoadLevelSeletion", kGrey);
  button(world, "HomeBtn", nullptr, {kTopLeft, {280.0f, -60.0f}, {160.0f, 80.0f}}, "Home", garage,
         "GoToHome", kGrey);
  button(world, "SettingsBtn", nullptr, {kTopLeft, {460.0f, -60.0f}, {160.0f, 80.0f}}, "Settings",
         garage, "LoadSettings", kGrey);
  button(world, "MoreGamesBtn", nullptr, {kBottomLeft, {150.0f, 60.0f}, {220.0f, 80.0f}},
         "More Games", garage, "MoreGames", kGold);
  button(world, "ExitBtn", nullptr, {kTopRight, {-340.0f, -50.0f}, {120.0f, 70.0f}}, "Exit", garage,
         "ExitPageClick", kRed);

  Image* page = panel(world, "ExitPage", nullptr,
                      {kCentre, {0.0f, 0.0f}, {640.0f, 340.0f}, kPopupLayer}, "panel", kPanel);
  GameObject& pageObject = page->gameObject();
  label(world, "ExitQuestion", &pageObject,
        {kCentre, {0.0f, 80.0f}, {580.0f, 80.0f}, kPopupLayer + 1}, "Quit the game?", 40);
  button(world, "ExitYesBtn", &pageObject,
         {kCentre, {-130.0f, -60.0f}, {200.0f, 80.0f}, kPopupLayer + 1}, "Yes", garage, "Exitgame",
         kRed, Value::of(true));
  button(world, "ExitNoBtn", &pageObject,
         {kCentre, {130.0f, -60.0f}, {200.0f, 80.0f}, kPopupLayer + 1}, "No", garage, "Exitgame",
         kGreen, Value::of(false));
  pageObject.setActive(false);
  garage.ExitPage = &pageObject;
}

void buildCoasterSelection(World& world) {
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

  label(world, "Title", nullptr, {kTop, {0.0f, -60.0f}, {600.0f, 90.0f}}, "Garage", 56);
  garage->totalCoinsTxt = addCoinBalance(world, nullptr);
  addPriceLabels(world, *garage);
  addBrowsingList(world, *garage);
  addGarageButtons(world, *garage);
  addMenuMusic(world);
  addBackNavigation(world);
  addFadeOverlay(world);
}

// ---------------------------------------------------------------- settings

void buildSettings(World& world) {
  ensureMenuClips(world);
  addCamera(world);
  addBackground(world, kNight, "settings_background");
  auto* settings = world.createObject("Settings").addComponent<Settings>();
  label(world, "Title", nullptr, {kTop, {0.0f, -80.0f}, {600.0f, 100.0f}}, "Settings", 60);
  label(world, "SoundLabel", nullptr, {kCentre, {-140.0f, 40.0f}, {260.0f, 80.0f}}, "Sound", 44);

  // One switch, two faces; the one shown says what a click does next.
  GameObject& soundSwitch =
      widget(world, "SoundSwitch", nullptr, {kCentre, {140.0f, 40.0f}, {180.0f, 90.0f}});
  Image* on = addImage(soundSwitch, "sound_on", kGreen);
  Image* off = addImage(soundSwitch, "sound_off", kGrey);
  settings->music_On = on;
  settings->music_Off = off;
  soundSwitch.addComponent<Button>()->addListener(*settings, [settings] {
    const Image* onFace = settings->music_On.get();
    if (onFace && onFace->enabled()) {
      settings->MusicOff();
    } else {
      settings->MusicOn();
    }
  });

  button(world, "BackBtn", nullptr, {kTopLeft, {100.0f, -60.0f}, {160.0f, 80.0f}}, "Back",
         *settings, "LoadBack", kGrey);
  button(world, "HomeBtn", nullptr, {kCentre, {-150.0f, -160.0f}, {240.0f, 90.0f}}, "Garage",
         *settings, "LoadHome", kSky);
  button(world, "MoreGamesBtn", nullptr, {kCentre, {150.0f, -160.0f}, {240.0f, 90.0f}},
         "More Games", *settings, "MoreGames", kGold);
  addMenuMusic(world);
  addBackNavigation(world);
  addFadeOverlay(world);
}

// ---------------------------------------------------------------- result screens

struct ResultLine {
  const char* caption;
  const char* name;
  float y;
};

Text* addResultLine(World& world, const ResultLine& line) {
  label(world, std::string(line.name) + "Label", nullptr,
        {kCentre, {-150.0f, line.y}, {320.0f, 60.0f}}, line.caption, 36);
  return label(world, line.name, nullptr, {kCentre, {160.0f, line.y}, {260.0f, 60.0f}}, "0", 40,
               kGold);
}

void buildLevelComplete(World& world) {
  ensureMenuClips(world);
  addCamera(world);
  addBackground(world, kSky, "complete_background");
  auto* screen = world.createObject("LevelComplete").addComponent<LevelComplete>();
  label(world, "Title", nullptr, {kTop, {0.0f, -90.0f}, {900.0f, 110.0f}}, "Level Complete!", 70,
        kGold);
  screen->levelScoreTxt = addResultLine(world, {"Level score", "LevelScoreTxt", 120.0f});
  screen->totalScoreTxt = addResultLine(world, {"Total score", "TotalScoreTxt", 50.0f});
  screen->totalCoinsTxt = addResultLine(world, {"Coins", "CoinsTxt", -20.0f});
  const float row = -170.0f;
  screen->homeBtn = &button(world, "HomeBtn", nullptr, {kCentre, {-375.0f, row}, {220.0f, 90.0f}},
                            "Garage", *screen, "GoToHome", kGrey);
  screen->shareBtn = &button(world, "ShareBtn", nullptr, {kCentre, {-125.0f, row}, {220.0f, 90.0f}},
                             "Share", *screen, "ShareNow", kSky);
  screen->mgBtn = &button(world, "MoreGamesBtn", nullptr, {kCentre, {125.0f, row}, {220.0f, 90.0f}},
                          "More Games", *screen, "MoreGames", kGold);
  screen->continueBtn =
      &button(world, "ContinueBtn", nullptr, {kCentre, {375.0f, row}, {220.0f, 90.0f}}, "Continue",
              *screen, "ContinueGame");
  addBackNavigation(world);
  addFadeOverlay(world);
}

void buildLevelFailed(World& world) {
  ensureMenuClips(world);
  addCamera(world);
  addBackground(world, kSunset, "failed_background");
  auto* screen = world.createObject("LevelFailed").addComponent<LevelFailed>();
  label(world, "Title", nullptr, {kTop, {0.0f, -90.0f}, {900.0f, 110.0f}}, "Level Failed", 70,
        kRed);
  screen->totalScoreTxt = addResultLine(world, {"Total score", "TotalScoreTxt", 90.0f});
  screen->totalCoinsTxt = addResultLine(world, {"Coins", "CoinsTxt", 20.0f});
  const float row = -150.0f;
  screen->homeBtn = &button(world, "HomeBtn", nullptr, {kCentre, {-280.0f, row}, {240.0f, 90.0f}},
                            "Garage", *screen, "GoToHome", kGrey);
  screen->mgBtn = &button(world, "MoreGamesBtn", nullptr, {kCentre, {0.0f, row}, {240.0f, 90.0f}},
                          "More Games", *screen, "MoreGames", kGold);
  screen->retryBtn = &button(world, "RetryBtn", nullptr, {kCentre, {280.0f, row}, {240.0f, 90.0f}},
                             "Retry", *screen, "RetryGame");
  addBackNavigation(world);
  addFadeOverlay(world);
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
