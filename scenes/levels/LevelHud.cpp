#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "level/CanvasButtonEvents.h"
#include "level/GameManager.h"
#include "level/OnMouseDownBtn.h"
#include "level/OtherCartWarning.h"
#include "level/Timer.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "ride/LeverHint.h"
#include "ride/TelemetryGauge.h"
#include "scenes/UiBuilder.h"
#include "scenes/levels/LevelParts.h"
#include "scenes/levels/LevelScene.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

using ui::kActionText;
using ui::kBodyText;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kEdgeMargin;
using ui::kOverlayLayer;
using ui::kPopupLayer;
using ui::kScreenLayer;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
using ui::Palette;
using ui::Place;
using ui::raised;
using ui::UiBuilder;

constexpr int kHudLayer = kScreenLayer;
constexpr int kHelpLayer = kOverlayLayer;
constexpr int kPauseLayer = kPopupLayer;

constexpr float kTopBarY = -62.0f;
constexpr glm::vec2 kRoundButton{92.0f, 92.0f};
constexpr float kAdviceHeight = 60.0f;

// A button of a screen that must work while the game clock stands still: it
// acts at once on a tap (a trigger collider: it never pushes anything).
GameObject& tapButton(const UiBuilder& ui, std::string name, GameObject* parent, const Place& place,
                      std::string caption, const glm::vec4& colour) {
  GameObject& object =
      ui.face(std::move(name), parent, place, "button", colour, std::move(caption), kActionText);
  object.addComponent<BoxCollider>()->isTrigger = true;
  object.addComponent<OnMouseDownBtn>()->EnablePress = false;
  return object;
}

// A help hand beside the control it points at, with a line of advice on the
// side given (-1 left, 1 right), towards the middle of the screen.
struct HelpHand {
  const char* name;
  Place place;
  const char* advice;
  float adviceWidth;
  float side;
};

// Drawn only: the pointer goes through to what lies under it.
void letPointerThrough(GameObject& object) {
  object.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
}

GameObject& addHelpHand(const UiBuilder& ui, GameObject* parent, const HelpHand& help) {
  GameObject& hand = ui.widget(help.name, parent, help.place);
  ui.image(hand, "hand", ui.palette().ink);
  Place text = raised(help.place);
  text.position.x += help.side * (help.place.size.x + help.adviceWidth) * 0.5f + help.side * 16.0f;
  text.size = {help.adviceWidth, kAdviceHeight};
  ui.pill(std::string(help.name) + "Advice", &hand, text, help.advice,
          {kBodyText, ui.palette().gold});
  // A picture only: a tap on it reaches the control it points at.
  letPointerThrough(hand);
  hand.setActive(false);
  return hand;
}

std::string clockText(const CountdownData& countdown) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", countdown.minutes, countdown.seconds);
  return text;
}

Place roundButton(float slot) {
  const float x = kEdgeMargin + kRoundButton.x * 0.5f + slot * (kRoundButton.x + 16.0f);
  return {kTopLeft, {x, kTopBarY}, kRoundButton, kHudLayer};
}

// ---------------------------------------------------------------- parts

// Under the round buttons on the left: clear of the controls, the clock and
// the standard banner at the top.
void addRideGauge(const UiBuilder& ui, GameObject& hud) {
  const Palette& colours = ui.palette();
  const glm::vec2 size{250.0f, 118.0f};
  const Place place{kTopLeft, {kEdgeMargin + size.x * 0.5f, -196.0f}, size, kHudLayer};
  GameObject& holder = ui.widget("RideGauge", &hud, place);
  auto* gauge = holder.addComponent<TelemetryGauge>();
  GameObject& card = ui.panel("RideGaugeCard", &holder, place, "panel", colours.glass).gameObject();
  gauge->gauge = &card;
  const float inner = size.x - 28.0f;
  gauge->speedTxt = &ui.label(
      "RideGaugeSpeed", &card,
      {kTopLeft, {place.position.x, place.position.y + 28.0f}, {inner, 44.0f}, kHudLayer + 1},
      "0 km/h", {36, colours.gold, TextAlignment::Left});
  gauge->forcesTxt = &ui.label(
      "RideGaugeForces", &card,
      {kTopLeft, {place.position.x, place.position.y - 24.0f}, {inner, 56.0f}, kHudLayer + 1},
      "V +1.0 g   L +0.0 g\nF +0.0 g", {22, colours.ink, TextAlignment::Left});
}

// The glow round the lever and the words beside it, for a train that stands
// with the lever up (see LeverHint).
// The watcher sits on the canvas, which stays up while the HUD comes and goes.
void addLeverHint(const UiBuilder& ui, GameObject& canvas, GameObject& hud, Slider& slider,
                  const Place& lever) {
  const Palette& colours = ui.palette();
  Place ring = lever;
  ring.size += glm::vec2(28.0f, 28.0f);
  ring.layer = kHudLayer - 1;
  GameObject& glow = ui.panel("LeverGlow", &hud, ring, "slider", colours.gold).gameObject();
  letPointerThrough(glow);
  Place words{
      kBottomRight, {lever.position.x - 330.0f, lever.position.y}, {480.0f, 96.0f}, kHelpLayer};
  GameObject& hint = ui.pill("LeverHintAdvice", &hud, words,
                             "Move the lever to set off:\npull it back, then push it up!",
                             {kBodyText, colours.gold})
                         .gameObject();
  letPointerThrough(hint);
  auto* watcher = canvas.addComponent<LeverHint>();
  watcher->lever = &slider;
  watcher->hint = &hint;
  watcher->glow = &glow;
  glow.setActive(false);
  hint.setActive(false);
}

void addHud(const UiBuilder& ui, LevelBuild& build, CanvasButtonEvents& events) {
  const Palette& colours = ui.palette();
  GameManager& gm = *build.controller;
  GameObject& hud = ui.widget("HUD", build.canvas,
                              {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kHudLayer});

  const Place lever{kBottomRight, {-100.0f, 250.0f}, {96.0f, 400.0f}, kHudLayer};
  GameObject& sliderObject = ui.widget(names::kSlider, &hud, lever);
  ui.image(sliderObject, "slider", colours.backing);
  auto* slider = sliderObject.addComponent<Slider>();
  slider->setRange(0.0f, 200.0f);
  slider->setDirection(SliderDirection::Vertical);
  build.speedSlider = slider;
  addLeverHint(ui, *build.canvas, hud, *slider, lever);
  ui.label("SpeedCaption", &hud, {kBottomRight, {-100.0f, 480.0f}, {160.0f, 40.0f}, kHudLayer},
           "SPEED", {kBodyText, colours.gold});

  ui.button("PauseBtn", &hud, roundButton(0.0f), "II", colours.blue, gm, "PauseGame");
  GameObject& view =
      ui.button("CameraBtn", &hud, roundButton(1.0f), "CAM", colours.blue, gm, "ChangeCam");
  view.getComponent<Button>()->addListener(Ref<Component>(&events), "ChangeCamView");
  if (build.trackSwitch) {
    ui.button(names::kSwitchButton, &hud,
              {kBottomLeft, {110.0f, 110.0f}, {150.0f, 150.0f}, kHudLayer}, "SWITCH", colours.gold,
              events, "tSwitch");
  }
  // The top right corner, clear of the controls and the clock.
  const glm::vec2 titleSize{380.0f, 52.0f};
  ui.pill("LevelTitle", &hud,
          {kTopRight, {-kEdgeMargin - titleSize.x * 0.5f, kTopBarY}, titleSize, kHudLayer},
          "Level " + std::to_string(build.level.number) + ": " + build.level.title,
          {kBodyText, colours.ink});
  addRideGauge(ui, hud);
  gm.HUD = &hud;
}

void addCountdown(const UiBuilder& ui, LevelBuild& build) {
  const CountdownData& start = build.level.countdown;
  Text& text = ui.pill("timer", build.canvas, {kTop, {0.0f, kTopBarY}, {180.0f, 72.0f}, kHudLayer},
                       clockText(start), {48, ui.palette().gold});
  GameObject& display = text.gameObject();
  auto* clock = display.addComponent<Timer>();
  clock->timerTxt = &text;
  clock->Minutes = static_cast<float>(start.minutes);
  clock->Seconds = static_cast<float>(start.seconds);
  // Shown by the controller from the second level on.
  display.setActive(false);
  build.controller->timer = &display;
}

void addHelpHands(const UiBuilder& ui, LevelBuild& build) {
  GameManager& gm = *build.controller;
  const glm::vec2 hand{100.0f, 100.0f};
  gm.handAnimation = &addHelpHand(ui, build.canvas,
                                  {"handAnimation",
                                   {kBottomRight, {-210.0f, 380.0f}, hand, kHelpLayer},
                                   "Push the lever all the way up!",
                                   420.0f,
                                   -1.0f});
  gm.handStopAnimation = &addHelpHand(ui, build.canvas,
                                      {"handStopAnimation",
                                       {kBottomRight, {-210.0f, 110.0f}, hand, kHelpLayer},
                                       "Pull the lever all the way down to brake!",
                                       540.0f,
                                       -1.0f});
  gm.trackSwitchHandAnim = &addHelpHand(ui, build.canvas,
                                        {"trackSwitchHandAnim",
                                         // On the SWITCH button's corner, the finger on it.
                                         {kBottomLeft, {150.0f, 60.0f}, hand, kHelpLayer},
                                         "Tap SWITCH to change the track!",
                                         420.0f,
                                         1.0f});
}

void addPausePage(const UiBuilder& ui, LevelBuild& build) {
  const Palette& colours = ui.palette();
  GameObject& page = ui.cover("pausePage", build.canvas, kPauseLayer, colours.shade);
  GameObject& box =
      ui.panel("PausePanel", &page, {kCentre, {0.0f, 0.0f}, {560.0f, 460.0f}, kPauseLayer + 1},
               "panel", colours.panel)
          .gameObject();
  ui.label("PauseTitle", &box, {kCentre, {0.0f, 160.0f}, {400.0f, 70.0f}, kPauseLayer + 2},
           "Paused", {52, colours.gold});
  const int layer = kPauseLayer + 2;
  const glm::vec2 wide{320.0f, 80.0f};
  tapButton(ui, names::kPlay, &box, {kCentre, {0.0f, 60.0f}, wide, layer}, "Resume", colours.go);
  tapButton(ui, "retryBtn", &box, {kCentre, {0.0f, -40.0f}, wide, layer}, "Retry", colours.blue);
  tapButton(ui, "homeBtn", &box, {kCentre, {0.0f, -140.0f}, wide, layer}, "Garage", colours.danger);
  // On the panel's corner, as a close box is.
  tapButton(ui, names::kClosePause, &box, {kCentre, {250.0f, 200.0f}, {72.0f, 72.0f}, layer}, "X",
            colours.danger);
  page.setActive(false);
  build.controller->pausePage = &page;
}

glm::quat headingRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// "OK" in white bars on the board's green box (drawn only; the box's own
// collider takes the tap).
void addOkLetters(GameObject& box) {
  const glm::vec3 white{0.97f, 0.97f, 0.95f};
  const float face = -0.07f;
  const float bar = 0.05f;
  // O: four bars round a 0.22 x 0.3 cell left of the middle.
  addShapeTo(box, PrimitiveShape::Box, {-0.24f, 0.0f, face}, {bar, 0.3f, 0.02f}, white);
  addShapeTo(box, PrimitiveShape::Box, {-0.06f, 0.0f, face}, {bar, 0.3f, 0.02f}, white);
  addShapeTo(box, PrimitiveShape::Box, {-0.15f, 0.125f, face}, {0.22f, bar, 0.02f}, white);
  addShapeTo(box, PrimitiveShape::Box, {-0.15f, -0.125f, face}, {0.22f, bar, 0.02f}, white);
  // K: an upright and two arms turned off it.
  addShapeTo(box, PrimitiveShape::Box, {0.07f, 0.0f, face}, {bar, 0.3f, 0.02f}, white);
  World& world = box.world();
  for (const float side : {1.0f, -1.0f}) {
    GameObject& arm = world.createObject(side > 0.0f ? "OkArmUp" : "OkArmDown", &box);
    arm.transform().setLocalPosition({0.16f, side * 0.075f, face});
    arm.transform().setLocalRotation(
        glm::angleAxis(glm::radians(-side * 45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    addShapeTo(arm, PrimitiveShape::Box, glm::vec3(0.0f), {bar, 0.2f, 0.02f}, white);
  }
}

// What the board says, on the screen while it is down.
void addBoardCaption(LevelBuild& build, GameObject& board) {
  if (!build.canvas) return;
  const ui::UiBuilder ui(build.world);
  // Under the board, over the train: clear of the gauge and the lever.
  const Place place{kCentre, {0.0f, -110.0f}, {760.0f, 104.0f}, kHelpLayer};
  GameObject& caption = ui.pill("AiHelpCaption", build.canvas, place,
                                "Another cart is crossing the track ahead!\nClick OK on the board "
                                "(or press Enter / A) to ride on.",
                                {kBodyText, ui.palette().gold})
                            .gameObject();
  letPointerThrough(caption);
  caption.setActive(false);
  auto* warning = build.canvas->addComponent<OtherCartWarning>();
  warning->board = &board;
  warning->caption = &caption;
}

}  // namespace

void addCanvas(LevelBuild& build) {
  const ui::UiBuilder ui(build.world);
  build.canvas = &build.world.createObject("Canvas");
  auto* events = build.canvas->addComponent<CanvasButtonEvents>();
  addHud(ui, build, *events);
  addCountdown(ui, build);
  addHelpHands(ui, build);
  addPausePage(ui, build);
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
    if (volume.name != triggers::kWakeOtherCartWithHelp) continue;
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

  GameObject& close = world.createObject(names::kCloseHelp, &popup);
  close.transform().setLocalPosition(board + glm::vec3(1.55f, -0.9f, -0.2f));
  addShapeTo(close, PrimitiveShape::Box, glm::vec3(0.0f), {0.8f, 0.5f, 0.1f}, {0.2f, 0.75f, 0.3f});
  auto* tapArea = close.addComponent<BoxCollider>();
  tapArea->isTrigger = true;
  tapArea->size = {0.8f, 0.5f, 0.2f};
  close.addComponent<OnMouseDownBtn>()->EnablePress = false;
  addOkLetters(close);
  addBoardCaption(build, popup);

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
