#include "ride/SpeedControl.h"

#include <glm/vec3.hpp>
#include <string_view>

#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Slider.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr float kMaxSpeed = 100.0f;
constexpr float kSpeedFactor = 30.0f;

// The first level's help steps treat the slider's ends as full throttle and
// full brake.
constexpr float kFullThrottle = 200.0f;
constexpr float kFullBrake = 0.0f;
// A calm cruise for the first piece once the player has found full throttle.
constexpr float kTutorialCruiseSpeed = 55.0f;

}  // namespace

// ---------------------------------------------------------------- the walk

PieceWalk::iterator PieceWalk::begin() {
  given_.clear();
  if (first_) pass(first_);
  return iterator(this, first_);
}

PieceWalk::iterator& PieceWalk::iterator::operator++() {
  TrackPiece* next = current_ ? current_->next() : nullptr;
  // The walk's start counts as given, so a closed loop ends in front of it.
  current_ = next && walk_->pass(next) ? next : nullptr;
  return *this;
}

bool PieceWalk::contains(const TrackPiece* piece) {
  for (TrackPiece* passed : *this) {
    if (passed == piece) return true;
  }
  return false;
}

Value FieldCodec<SpeedControl::Course>::toValue(const SpeedControl::Course& course) {
  return Value::ofList({FieldCodec<Ref<Slider>>::toValue(course.speedSlider),
                        Value::of(course.lastSliderValue),
                        FieldCodec<Ref<TrackPiece>>::toValue(course.track)});
}

// ---------------------------------------------------------------- set-up

void SpeedControl::describe(ClassBuilder<SpeedControl>& c) {
  c.field("courses", &SpeedControl::courses)
      .field("cart", &SpeedControl::cart)
      .field("cartMaxSpeed", &SpeedControl::cartMaxSpeed)
      .field("cartSpeedCalculator", &SpeedControl::cartSpeedCalculator)
      .staticField("_instance", &SpeedControl::_instance)
      .field("preVal", &SpeedControl::preVal)
      .field("increaseSpeed", &SpeedControl::increaseSpeed)
      .field("decreaseSpeed", &SpeedControl::decreaseSpeed)
      .field("canSwitch", &SpeedControl::canSwitch)
      .field("tSwitcher", &SpeedControl::tSwitcher)
      .op("WipeSliders", &SpeedControl::WipeSliders)
      .op("SwitchTrack", &SpeedControl::SwitchTrack)
      .op("SwitchTrack1", &SpeedControl::SwitchTrack1)
      .op("SwitchTrack0", &SpeedControl::SwitchTrack0);
}

void SpeedControl::start() {
  _instance = this;
  cartMaxSpeed = kMaxSpeed;
  cartSpeedCalculator = kSpeedFactor;
  cart = findPlayersCart();
  hasCart_ = cart.get() != nullptr;
  if (!hasCart_) log().error("A cart must be in the scene for this to work.");
}

// Levels with other trains have several carts; the player's is the one the
// track triggers know as "Cart1". A scene without it gets the first cart.
RailCart* SpeedControl::findPlayersCart() const {
  if (GameObject* named = world().find(names::kLeadCar)) {
    if (RailCart* players = named->getComponent<RailCart>()) return players;
  }
  return world().findObjectOfType<RailCart>();
}

// ---------------------------------------------------------------- every frame

void SpeedControl::update() {
  if (!hasCart_) return;
  for (size_t i = 0; i < courses.size(); ++i) {
    Course& course = courses[i];
    Slider* slider = course.speedSlider.get();
    if (!slider) {
      reportOnce("speedSlider of courses[" + std::to_string(i) + "]");
      return;
    }
    const float value = slider->value();
    if (value == course.lastSliderValue) continue;
    if (const std::optional<std::string> missing = missingForChange(course)) {
      reportOnce(*missing + " (for courses[" + std::to_string(i) + "])");
      return;
    }
    if (!applySliderChange(course, value, *GameManager::_instance.get())) return;
  }
  missing_.reset();
}

// Checked before anything is written, so that a broken scene changes nothing.
std::optional<std::string> SpeedControl::missingForChange(const Course& course) const {
  for (size_t i = 0; i < courses.size(); ++i) {
    if (!courses[i].speedSlider) return "speedSlider of courses[" + std::to_string(i) + "]";
  }
  if (!course.track) return std::string("track");
  if (!cart) return std::string("cart");
  if (!GameManager::_instance) return std::string("GameManager._instance");
  return std::nullopt;
}

bool SpeedControl::applySliderChange(Course& course, float value, GameManager& controller) {
  // One slider drives at a time: moving it zeroes every other course.
  WipeSliders();
  course.speedSlider.get()->setValue(value);
  course.lastSliderValue = value;

  TrackPiece& first = *course.track.get();
  if (!keepCartOnCourse(first)) return false;
  for (TrackPiece* piece : GetPieces(&first)) {
    if (!setPieceSpeed(*piece, value, controller)) return false;
  }
  return true;
}

// A switch may have taken the cart off the pieces this slider drives; the
// player then starts the course again from its first piece, at rest.
bool SpeedControl::keepCartOnCourse(TrackPiece& first) {
  RailCart& players = *cart.get();
  if (GetPieces(&first).contains(players.currentPiece())) return true;
  players.putOnPiece(&first);
  const TrackPose pose = first.startPose();
  players.transform().setPosition(pose.position);
  players.transform().setRotation(pose.rotation());
  Rigidbody* body = players.body();
  if (!body) {
    reportMissing("Rigidbody on '" + players.gameObject().name() + "'");
    return false;
  }
  body->velocity = glm::vec3(0.0f);
  return true;
}

bool SpeedControl::setPieceSpeed(TrackPiece& piece, float value, GameManager& controller) {
  bool goOn = true;
  switch (direction(value)) {
    case Step::Rising:
      goOn = risingStep(piece, value, controller);
      break;
    case Step::Falling:
      goOn = fallingStep(piece, value, controller);
      break;
    case Step::None:
      break;
  }
  if (goOn) capSpeeds(piece);
  return goOn;
}

// From the second piece of a pass on the value equals preVal, and the pass
// keeps the direction its first piece found.
SpeedControl::Step SpeedControl::direction(float value) {
  if (preVal < value) {
    preVal = value;
    increaseSpeed = true;
    decreaseSpeed = false;
    return Step::Rising;
  }
  if (preVal > value) {
    preVal = value;
    increaseSpeed = false;
    decreaseSpeed = true;
    return Step::Falling;
  }
  if (increaseSpeed) return Step::Rising;
  if (decreaseSpeed) return Step::Falling;
  return Step::None;
}

bool SpeedControl::risingStep(TrackPiece& piece, float value, GameManager& controller) {
  if (value == kFullThrottle && controller.firstAccelHelp) {
    return endAccelerationHelp(piece, controller);
  }
  // The first level only moves with the help steps.
  if (controller.currentLevel != rules::kTutorialLevel) writeSpeedLaw(piece, value);
  return true;
}

bool SpeedControl::fallingStep(TrackPiece& piece, float value, GameManager& controller) {
  if (value == kFullBrake && controller.firstBreakHelp) return endBrakeHelp(controller);
  if (controller.currentLevel != rules::kTutorialLevel) writeSpeedLaw(piece, value);
  return true;
}

// The player found full throttle: the ride starts, the slider is locked until
// the braking lesson and the first piece sends the train off at a calm speed.
bool SpeedControl::endAccelerationHelp(TrackPiece& piece, GameManager& controller) {
  Slider* slider = helpSlider();
  GameObject* hand = require(controller.handAnimation, "handAnimation of GameManager");
  if (!slider || !hand) return false;
  world().time().setTimeScale(1.0f);
  slider->setEnabled(false);
  controller.firstAccelHelp = false;
  hand->setActive(false);
  GameManager::gameIsActive = true;
  piece.accelerationTargetSpeed = kTutorialCruiseSpeed;
  piece.brakeTargetSpeed = kTutorialCruiseSpeed;
  return true;
}

// The player pulled the slider all the way down: the braking lesson is over.
// The brakes already hold the train, so no speed is written.
bool SpeedControl::endBrakeHelp(GameManager& controller) {
  Slider* slider = helpSlider();
  GameObject* hand = require(controller.handStopAnimation, "handStopAnimation of GameManager");
  if (!slider || !hand) return false;
  log().info("inside ");
  world().time().setTimeScale(1.0f);
  slider->setEnabled(false);
  controller.firstBreakHelp = false;
  hand->setActive(false);
  return true;
}

// Read at the moment of writing, so the same slider gives a different speed
// at a different frame rate: that is how the ride has always felt.
void SpeedControl::writeSpeedLaw(TrackPiece& piece, float value) const {
  const double frameTime = world().time().deltaTime();
  const auto speed = static_cast<float>(value * frameTime * cartSpeedCalculator);
  piece.accelerationTargetSpeed = speed;
  piece.brakeTargetSpeed = speed;
}

void SpeedControl::capSpeeds(TrackPiece& piece) const {
  if (piece.brakeTargetSpeed >= cartMaxSpeed) piece.brakeTargetSpeed = cartMaxSpeed;
  if (piece.accelerationTargetSpeed >= cartMaxSpeed) piece.accelerationTargetSpeed = cartMaxSpeed;
}

// Also while the HUD is hidden (a pause): the lessons lock and free the lever all the same.
Slider* SpeedControl::helpSlider() const {
  GameObject* object = world().findIncludingInactive(names::kSlider);
  Slider* slider = object ? object->getComponent<Slider>() : nullptr;
  if (!slider) reportMissing("Slider on \"" + std::string(names::kSlider) + "\"");
  return slider;
}

void SpeedControl::WipeSliders() {
  for (Course& course : courses) {
    if (Slider* slider = course.speedSlider.get()) slider->setValue(0.0f);
    course.lastSliderValue = 0.0f;
  }
}

void SpeedControl::reportOnce(const std::string& what) {
  // A broken course would otherwise fill the log frame after frame.
  if (missing_.firstTime(what)) reportMissing(what);
}

// ---------------------------------------------------------------- switches

void SpeedControl::SwitchTrack() {
  if (!canSwitch) return;
  if (TrackSwitch* points = switchToMove()) {
    const int count = points->positionCount();
    const int after = (points->desiredPosition + 1) % count;
    points->moveTo(after < 0 ? after + count : after);
  }
}

void SpeedControl::SwitchTrack1() {
  if (!canSwitch) return;
  if (TrackSwitch* points = switchToMove()) points->moveTo(1 % points->positionCount());
}

void SpeedControl::SwitchTrack0() {
  if (!canSwitch) return;
  if (TrackSwitch* points = switchToMove()) points->moveTo(0);
}

TrackSwitch* SpeedControl::switchToMove() const {
  TrackSwitch* points = require(tSwitcher, "tSwitcher");
  if (points && points->positionCount() == 0) {
    reportMissing("positions of tSwitcher");
    return nullptr;
  }
  return points;
}

}  // namespace cc
