#pragma once

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Button.h"
#include "ride/SpeedControl.h"
#include "state/SceneNames.h"
#include "tests/unit/scenes/levels/LevelWorld.h"

namespace cc::leveltest {

// A player who knows the level: follows its careful line with the lever
// alone, answers the help steps with the control they ask for, presses the
// switch button until the right branch is set and waits for the other cart
// where the line says so. Everything goes through what a player has: the
// lever, the HUD's buttons and taps.
class CarefulDriver {
 public:
  explicit CarefulDriver(LevelWorld& run)
      : run_(run),
        control_(&run.component<SpeedControl>(names::kControl)),
        otherCart_(&run.object(names::kOtherCart)),
        popup_(run.gm().aiHelpPopUp) {
    if (run.data().trackSwitch) trackSwitch_ = &run.component<TrackSwitch>(names::kSwitch);
    if (GameObject* button = run.world().findIncludingInactive(names::kSwitchButton)) {
      switchButton_ = button->getComponent<Button>();
    }
  }

  // Plays until the level scene is left or `limit` seconds of game time have
  // passed; true when it was left.
  bool drive(double limit) {
    const double end = run_.now() + limit;
    while (!run_.leftTheLevel() && run_.now() < end) step();
    return run_.leftTheLevel();
  }

  void step() {
    if (run_.timeScale() == 0.0f) {
      answerHold();
      return;
    }
    if (run_.gm().firstAccelHelp) {
      run_.drag(200.0f);
      return;
    }
    if (run_.data().number != 1) {
      followPace();
      if (setSwitch() || applySpeed()) return;
    }
    if (!parkedAt_ && run_.count("parked") > 0) parkedAt_ = run_.now();
    run_.frame(LevelWorld::kRideFrame);
  }

  // When the train stopped at the parking place, in game time.
  double parkedAt() const { return parkedAt_; }
  float wantedSpeed() const { return wanted_; }

 private:
  void answerHold() {
    GameManager& gm = run_.gm();
    if (gm.firstAccelHelp) {
      run_.drag(200.0f);
    } else if (gm.firstBreakHelp) {
      run_.drag(0.0f);
    } else if (gm.firstSwitchHelp) {
      pressSwitch();
    } else if (GameObject* popup = popup_.get();
               popup && popup->transform().position() == glm::vec3(0.0f)) {
      run_.world().tap(run_.object(names::kCloseHelp));
      run_.frame();
    } else {
      run_.frame();
    }
  }

  void pressSwitch() {
    if (Button* button = switchButton_.get()) button->click();
    run_.frame();
  }

  bool setSwitch() {
    const auto& points = run_.data().trackSwitch;
    TrackSwitch* trackSwitch = trackSwitch_.get();
    SpeedControl* control = control_.get();
    if (!points || !trackSwitch || !control) return false;
    if (!control->canSwitch || trackSwitch->desiredPosition == points->rightPosition) return false;
    if (!run_.slider().acceptsInput()) return false;
    pressSwitch();
    return true;
  }

  void followPace() {
    const std::vector<PaceNote>& pace = run_.data().pace;
    RailCart& lead = run_.lead();
    for (size_t i = next_; i < pace.size(); ++i) {
      const PaceNote& note = pace[i];
      if (lead.pieceName() != note.piece) continue;
      if (lead.distanceAlongPiece() < *run_.plan().distanceOn(note.piece, note.distance)) continue;
      next_ = i + 1;
      holding_ = note.holdUntilOtherCartAt >= 0.0f ? &note : nullptr;
      wanted_ = note.speed;
    }
    if (holding_ && otherCartProgress() >= holding_->holdUntilOtherCartAt) {
      wanted_ = holding_->resumeSpeed;
      holding_ = nullptr;
    }
  }

  // How far the other cart has come along its course.
  float otherCartProgress() {
    GameObject* other = otherCart_.get();
    if (!other || !other->activeSelf()) return 0.0f;
    const RailCart& cart = *other->getComponent<RailCart>();
    float before = 0.0f;
    for (const PlannedPiece* piece : run_.plan().course(CourseRole::OtherCart)) {
      if (piece->data.name == cart.pieceName()) return before + cart.distanceAlongPiece();
      before += piece->geometry.length();
    }
    return before;
  }

  // The lever as the line wants it; after a stop (the brakes under the lead
  // car were set to 0) it is moved again so that the speed applies anew.
  bool applySpeed() {
    // The lever takes the player's hand whenever the HUD is up.
    if (!run_.slider().acceptsInput()) return false;
    const float lever = std::round(2.0f * wanted_);
    if (run_.slider().value() != lever) {
      run_.drag(lever);
      return true;
    }
    const TrackPiece* under = run_.lead().currentPiece();
    if (under && std::fabs(under->brakeTargetSpeed - wanted_) > 0.5f) {
      run_.drag(lever > 0.0f ? lever - 1.0f : lever + 1.0f);
      if (!run_.leftTheLevel()) run_.drag(lever);
      return true;
    }
    return false;
  }

  LevelWorld& run_;
  Ref<SpeedControl> control_;
  Ref<TrackSwitch> trackSwitch_;
  Ref<Button> switchButton_;
  Ref<GameObject> otherCart_;
  Ref<GameObject> popup_;
  size_t next_ = 0;
  const PaceNote* holding_ = nullptr;
  float wanted_ = 0.0f;
  double parkedAt_ = 0.0;
};

}  // namespace cc::leveltest
