#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "level/CanvasButtonEvents.h"
#include "level/GameManager.h"
#include "level/OnMouseDownBtn.h"
#include "level/Timer.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenes/levels/LevelParts.h"
#include "scenes/levels/LevelScene.h"

namespace cc {

namespace {

// ---------------------------------------------------------------- look

constexpr int kHudLayer = 10;
constexpr int kHelpLayer = 20;
constexpr int kPauseLayer = 40;

const glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};
const glm::vec4 kGreen{0.2f, 0.7f, 0.3f, 1.0f};
const glm::vec4 kRed{0.85f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kSky{0.2f, 0.45f, 0.8f, 1.0f};
const glm::vec4 kGrey{0.3f, 0.32f, 0.38f, 0.85f};
const glm::vec4 kPanel{0.08f, 0.1f, 0.18f, 0.92f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};

const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kBottomLeft{0.0f, 0.0f};
const glm::vec2 kBottomRight{1.0f, 0.0f};

struct Place {
  glm::vec2 anchor = kCentre;
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 100.0f};
  int layer = kHudLayer;
};

// ---------------------------------------------------------------- widgets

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

Text* label(World& world, std::string name, GameObject* parent, Place place, std::string text,
            int fontSize, const glm::vec4& colour = kInk) {
  ++place.layer;
  auto* caption = widget(world, std::move(name), parent, place).addComponent<Text>();
  caption->setText(std::move(text));
  caption->setFontSize(fontSize);
  caption->setColor(colour);
  return caption;
}

GameObject& hudButton(World& world, std::string name, GameObject* parent, const Place& place,
                      std::string caption, const glm::vec4& colour) {
  const std::string captionName = name + "Label";
  GameObject& object = widget(world, std::move(name), parent, place);
  addImage(object, "button", colour);
  object.addComponent<Button>();
  label(world, captionName, &object, place, std::move(caption), 26);
  return object;
}

void connect(GameObject& button, Component& target, std::string operation) {
  button.getComponent<Button>()->addListener(Ref<Component>(&target), std::move(operation));
}

// A button of a screen that must work while the game clock stands still: it
// acts at once on a tap (a trigger collider: it never pushes anything).
GameObject& tapButton(World& world, std::string name, GameObject* parent, const Place& place,
                      std::string caption, const glm::vec4& colour) {
  const std::string captionName = name + "Label";
  GameObject& object = widget(world, std::move(name), parent, place);
  addImage(object, "button", colour);
  object.addComponent<BoxCollider>()->isTrigger = true;
  object.addComponent<OnMouseDownBtn>()->EnablePress = false;
  label(world, captionName, &object, place, std::move(caption), 30);
  return object;
}

// A help hand beside the control it points at, with a line of advice.
GameObject& helpHand(World& world, std::string name, GameObject* parent, const Place& place,
                     std::string advice) {
  GameObject& hand = widget(world, name, parent, place);
  addImage(hand, "hand", kInk);
  Place text = place;
  text.position += glm::vec2(-260.0f, 0.0f);
  text.size = {420.0f, 80.0f};
  label(world, name + "Advice", &hand, text, std::move(advice), 28, kGold);
  hand.setActive(false);
  return hand;
}

std::string clockText(const CountdownData& countdown) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", countdown.minutes, countdown.seconds);
  return text;
}

// ---------------------------------------------------------------- parts

void addHud(LevelBuild& build, CanvasButtonEvents& events) {
  World& world = build.world;
  GameManager& gm = *build.controller;
  GameObject& hud = widget(world, "HUD", build.canvas,
                           {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kHudLayer});

  const Place lever{kBottomRight, {-100.0f, 250.0f}, {96.0f, 400.0f}};
  GameObject& sliderObject = widget(world, levelnames::kSlider, &hud, lever);
  addImage(sliderObject, "slider", kGrey);
  auto* slider = sliderObject.addComponent<Slider>();
  slider->setRange(0.0f, 200.0f);
  slider->setDirection(SliderDirection::Vertical);
  build.speedSlider = slider;
  label(world, "SpeedCaption", &hud, {kBottomRight, {-100.0f, 480.0f}, {160.0f, 40.0f}}, "SPEED",
        26, kGold);

  GameObject& pause =
      hudButton(world, "PauseBtn", &hud, {kTopLeft, {70.0f, -60.0f}, {90.0f, 90.0f}}, "II", kSky);
  connect(pause, gm, "PauseGame");
  GameObject& view = hudButton(world, "CameraBtn", &hud,
                               {kTopLeft, {180.0f, -60.0f}, {90.0f, 90.0f}}, "CAM", kSky);
  connect(view, gm, "ChangeCam");
  connect(view, events, "ChangeCamView");
  if (build.trackSwitch) {
    GameObject& points =
        hudButton(world, "SwitchBtn", &hud, {kBottomLeft, {110.0f, 110.0f}, {150.0f, 150.0f}},
                  "SWITCH", kGold);
    connect(points, events, "tSwitch");
  }
  label(world, "LevelTitle", &hud, {kTop, {0.0f, -120.0f}, {700.0f, 40.0f}},
        "Level " + std::to_string(build.level.number) + ": " + build.level.title, 26);
  gm.HUD = &hud;
}

void addCountdown(LevelBuild& build) {
  const CountdownData& start = build.level.countdown;
  GameObject& display = widget(build.world, "timer", build.canvas,
                               {kTop, {0.0f, -60.0f}, {220.0f, 80.0f}, kHudLayer});
  auto* text = display.addComponent<Text>();
  text->setText(clockText(start));
  text->setFontSize(48);
  text->setColor(kGold);
  auto* clock = display.addComponent<Timer>();
  clock->timerTxt = text;
  clock->Minutes = static_cast<float>(start.minutes);
  clock->Seconds = static_cast<float>(start.seconds);
  // Shown by the controller from the second level on.
  display.setActive(false);
  build.controller->timer = &display;
}

void addHelpHands(LevelBuild& build) {
  World& world = build.world;
  GameManager& gm = *build.controller;
  gm.handAnimation = &helpHand(world, "handAnimation", build.canvas,
                               {kBottomRight, {-210.0f, 380.0f}, {100.0f, 100.0f}, kHelpLayer},
                               "Push the lever all the way up!");
  gm.handStopAnimation = &helpHand(world, "handStopAnimation", build.canvas,
                                   {kBottomRight, {-210.0f, 110.0f}, {100.0f, 100.0f}, kHelpLayer},
                                   "Pull the lever all the way down to brake!");
  gm.trackSwitchHandAnim = &helpHand(world, "trackSwitchHandAnim", build.canvas,
                                     {kBottomLeft, {330.0f, 110.0f}, {100.0f, 100.0f}, kHelpLayer},
                                     "Tap SWITCH to change the track!");
}

void addPausePage(LevelBuild& build) {
  World& world = build.world;
  GameObject& page = widget(world, "pausePage", build.canvas,
                            {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kPauseLayer});
  addImage(page, "shade", kShade);
  GameObject& box = widget(world, "PausePanel", &page,
                           {kCentre, {0.0f, 0.0f}, {560.0f, 460.0f}, kPauseLayer + 1});
  addImage(box, "panel", kPanel);
  label(world, "PauseTitle", &box, {kCentre, {0.0f, 160.0f}, {400.0f, 70.0f}, kPauseLayer + 1},
        "Paused", 52, kGold);
  const int layer = kPauseLayer + 2;
  tapButton(world, "playBtn", &box, {kCentre, {0.0f, 60.0f}, {320.0f, 80.0f}, layer}, "Resume",
            kGreen);
  tapButton(world, "retryBtn", &box, {kCentre, {0.0f, -40.0f}, {320.0f, 80.0f}, layer}, "Retry",
            kSky);
  tapButton(world, "homeBtn", &box, {kCentre, {0.0f, -140.0f}, {320.0f, 80.0f}, layer}, "Garage",
            kRed);
  tapButton(world, "closePause", &box, {kCentre, {250.0f, 200.0f}, {70.0f, 70.0f}, layer}, "X",
            kRed);
  page.setActive(false);
  build.controller->pausePage = &page;
}

glm::quat headingRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void addCanvas(LevelBuild& build) {
  build.canvas = &build.world.createObject("Canvas");
  auto* events = build.canvas->addComponent<CanvasButtonEvents>();
  addHud(build, *events);
  addCountdown(build);
  addHelpHands(build);
  addPausePage(build);
}

// The other cart's warning lives in the world: at the origin it stands on
// the rails just ahead of the train that met its trigger, and 11 m higher it
// sits inside the gantry box over the track, out of sight. Only the popup's
// trigger point decides where the origin lies (see LevelPlan).
void addHelpPopUp(LevelBuild& build) {
  World& world = build.world;
  float heading = 0.0f;
  float railHeight = 0.0f;
  for (const TriggerData& volume : build.level.triggers) {
    if (volume.name != "AiBrakeTrigger") continue;
    if (const std::optional<TrackPose> pose = build.plan.poseAt(volume.piece, volume.distance)) {
      heading = glm::degrees(std::atan2(pose->forward.x, pose->forward.z));
      railHeight = pose->position.y;
    }
    break;
  }
  const float ahead = 8.0f;
  const float eye = railHeight + 2.4f;
  const glm::vec3 board{0.0f, eye, ahead};

  GameObject& popup = world.createObject("aiHelpPopUp");
  popup.transform().setPosition({0.0f, 11.0f, 0.0f});
  popup.transform().setRotation(headingRotation(heading));
  GameObject& face = world.createObject("AiHelpBoard", &popup);
  face.transform().setLocalPosition(board);
  addShapeTo(face, PrimitiveShape::Box, glm::vec3(0.0f), {4.2f, 2.6f, 0.12f}, {0.08f, 0.1f, 0.2f});
  addShapeTo(face, PrimitiveShape::Box, {0.0f, 1.1f, -0.07f}, {4.2f, 0.35f, 0.02f},
             {0.95f, 0.75f, 0.1f});
  ShapeRenderer& icon = addShapeTo(face, PrimitiveShape::Box, {-0.9f, -0.1f, -0.07f},
                                   {1.4f, 1.4f, 0.02f}, {1.0f, 0.8f, 0.2f});
  icon.picture = "car";
  addShapeTo(face, PrimitiveShape::Box, {0.75f, 0.15f, -0.08f}, {0.25f, 0.9f, 0.02f},
             {0.95f, 0.2f, 0.15f});
  addShapeTo(face, PrimitiveShape::Box, {0.75f, -0.55f, -0.08f}, {0.25f, 0.25f, 0.02f},
             {0.95f, 0.2f, 0.15f});

  GameObject& close = world.createObject("closeAiHelp", &popup);
  close.transform().setLocalPosition(board + glm::vec3(1.55f, -0.9f, -0.2f));
  addShapeTo(close, PrimitiveShape::Box, glm::vec3(0.0f), {0.8f, 0.5f, 0.1f}, {0.2f, 0.75f, 0.3f});
  auto* tapArea = close.addComponent<BoxCollider>();
  tapArea->isTrigger = true;
  tapArea->size = {0.8f, 0.5f, 0.2f};
  close.addComponent<OnMouseDownBtn>()->EnablePress = false;

  // The gantry the warning waits in; it stays where it is.
  GameObject& gantry = world.createObject("AiHelpGantry");
  gantry.transform().setPosition({0.0f, 0.0f, 0.0f});
  gantry.transform().setRotation(headingRotation(heading));
  const glm::vec3 hidden = board + glm::vec3(0.0f, 11.0f, 0.0f);
  addShapeTo(gantry, PrimitiveShape::Box, hidden, {5.4f, 3.6f, 1.0f}, {0.2f, 0.22f, 0.26f});
  for (float x : {-3.2f, 3.2f}) {
    addShapeTo(gantry, PrimitiveShape::Box, {x, 0.5f * (hidden.y + 1.8f), ahead},
               {0.4f, hidden.y + 1.8f, 0.4f}, {0.55f, 0.56f, 0.6f});
  }
  build.controller->aiHelpPopUp = &popup;
}

}  // namespace cc
