#include "level/CanvasButtonEvents.h"

#include "level/GameManager.h"
#include "menus/LevelSelection.h"
#include "platform/core/World.h"
#include "state/SceneNames.h"

namespace cc {

namespace {
// Level 2 teaches the switch: outside its tutorial the button must not let
// the player leave the lesson's course.
constexpr int kSwitchTutorialLevel = 2;
}  // namespace

void CanvasButtonEvents::describe(ClassBuilder<CanvasButtonEvents>& c) {
  c.op("tSwitch", &CanvasButtonEvents::tSwitch)
      .op("ChangeCamView", &CanvasButtonEvents::ChangeCamView);
}

void CanvasButtonEvents::tSwitch() {
  GameManager* gm = require(GameManager::_instance, "GameManager._instance");
  if (!gm) return;
  if (gm->firstSwitchHelp) {
    // The switch tutorial holds the ride until the player presses here.
    world().time().setTimeScale(1.0f);
    if (GameObject* hand = gm->require(gm->trackSwitchHandAnim, "trackSwitchHandAnim")) {
      hand->setActive(false);
    }
    switchTrack();
    gm->firstSwitchHelp = false;
    return;
  }
  if (LevelSelection::selectedLevel == kSwitchTutorialLevel) return;
  switchTrack();
}

void CanvasButtonEvents::ChangeCamView() {
  log().info("changeCamView");
}

// The speed control owns the switch (it switches only where the track allows
// it); it is reached by name so that the HUD doesn't depend on the ride code.
void CanvasButtonEvents::switchTrack() {
  GameObject* control = world().find(names::kControl);
  if (!control) {
    reportMissing("object \"Control\"");
    return;
  }
  Component* speedControl = control->componentByClass("SpeedControl");
  if (!speedControl) {
    reportMissing("SpeedControl on \"Control\"");
    return;
  }
  const OpInfo* op = speedControl->classInfo().op("SwitchTrack");
  if (!op || op->argument != Value::Kind::None) {
    reportMissing("operation SwitchTrack of SpeedControl");
    return;
  }
  op->call(*speedControl, Value::none());
}

}  // namespace cc
