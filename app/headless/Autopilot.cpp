#include "app/headless/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <string_view>

#include "level/CartFreezer.h"
#include "level/GameManager.h"
#include "platform/core/ReportOnce.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"
#include "platform/track/TrainDynamics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ride/SpeedControl.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// ---------------------------------------------------------------- the scene's names

constexpr std::array<std::string_view, 2> kResumeButtons{names::kPlay, names::kClosePause};

bool isStop(std::string_view volume) {
  return volume == triggers::kStation || volume == triggers::kPark;
}
bool isWrongWay(std::string_view volume) {
  return volume == triggers::kTrackCrossed || volume == triggers::kLevelFailed;
}
bool wakesOtherCart(std::string_view volume) {
  return volume == triggers::kWakeOtherCartWithHelp || volume == triggers::kWakeOtherCart;
}

// ---------------------------------------------------------------- driving style

// The speed law of the speed control, and how far below the speed-check
// limit the lever stays there.
constexpr float kSpeedFactor = 30.0f;
constexpr float kSpeedCheckBelowCap = 10.0f;
constexpr float kSpeedCheckMargin = 5.0f;
// The lever is set this far ahead of a speed check: the check reads the
// speed written a frame earlier.
constexpr float kSpeedCheckLead = 25.0f;

// How far ahead the driver reads the track.
constexpr float kHorizon = 350.0f;
constexpr int kMostSteps = 200;
// How often (game seconds) the driver works out its speed between piece
// changes; the reaction margin covers the wait and the frame after it.
constexpr double kPlanEverySeconds = 0.1;

// Brakes are trusted for this share of their force, bends for this share of
// the couplings' safe speed, a station's piece for this share of its stop.
constexpr float kBrakeShare = 0.7f;
constexpr float kBendShare = 0.85f;
constexpr float kStopShare = 0.7f;
// Metres kept clear before a point the train must not pass, plus the ground
// covered in this many seconds of reaction.
constexpr float kStopMargin = 4.0f;
constexpr float kReactionSeconds = 0.25f;
// Bends are read this far beyond the ground needed to slow down.
constexpr float kBendLookahead = 50.0f;
// A station's stop must end this far before its piece does.
constexpr float kStopRoom = 3.0f;
// Crossings: metres of clearance around the other track, seconds kept
// between our tail leaving and the other cart arriving, and the pick-up the
// driver counts on when working out how soon it is across.
constexpr float kCrossingMargin = 2.0f;
constexpr double kCrossingSeconds = 3.0;
constexpr float kTimingAcceleration = 2.0f;

// The lever moves when the wanted position is this many units away, except
// for a stop, full speed and a speed check.
constexpr float kLeverStep = 4.0f;
// Before pressing the switch button again, and before moving the lever again
// to set off after a stop.
constexpr double kSwitchRetrySeconds = 1.0;
constexpr double kSetOffRetrySeconds = 0.5;
// A rewritten course carries the written speed within this.
constexpr float kWrittenTolerance = 0.75f;
// Between two answers to the same help while the clock stands still.
constexpr double kHelpRetrySeconds = 0.1;

using driving::kUnlimited;
// The speed control's cap, should the scene lack its "Control".
constexpr float kDefaultSpeedCap = 100.0f;

std::string wholeNumber(float value) {
  return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

// ---------------------------------------------------------------- the driver's state

// One piece of the way ahead; `start` is where it begins, in metres from the
// lead car's centre (negative behind it).
struct Autopilot::Step {
  int piece = 0;
  float start = 0.0f;
};

struct Autopilot::Route {
  std::vector<Step> steps;
  // Index of the step the lead car is on.
  size_t lead = 0;
  bool endsAtBufferStop = false;
  // The lowest braking of the pieces from the lead's on, per step.
  std::vector<float> braking;

  // The step holding a place (metres from the lead's centre), or -1.
  int stepAt(float at) const {
    for (size_t i = steps.size(); i-- > 0;) {
      if (steps[i].start <= at) return static_cast<int>(i);
    }
    return -1;
  }
};

// A speed the lead car must keep to while its centre is between `from` and
// `to` (metres ahead). A braking limit is approached at the brakes' rate; a
// written one is a cap on what the lever writes (the speed check reads the
// written speed, not the cart's).
struct Autopilot::Limit {
  float from = 0.0f;
  float to = 0.0f;
  float speed = 0.0f;
  bool written = false;
  float deceleration = 1.0f;
  std::string why;
};

struct Autopilot::Ride {
  RideMap map;
  Ref<GameManager> controller;
  Ref<SpeedControl> control;
  Ref<Slider> lever;
  Ref<Button> switchButton;

  bool started = false;
  bool hudWasDown = false;
  bool derailed = false;
  // The switch button works between a "canSwitch" and a "cannotSwitch"
  // volume; a level without them leaves it to trying.
  bool switchingOpen = false;
  bool hasSwitchingVolumes = false;
  int stationsReached = 0;
  std::vector<int> inside;
  int leadPiece = -1;
  double nextPlan = 0.0;
  bool onCourse = true;
  // Per switch and position: 1 leads on, 0 to a failure, 2 can't tell.
  std::vector<std::vector<int>> verdicts;
  int wantSwitch = -1;
  std::string switchWhy;
  int lastDesired = -1;
  double nextSwitchPress = 0.0;
  // The first press of the switch button is told, not the retries.
  ReportOnce pressTold;
  double nextSetOff = 0.0;
  double nextHelpAnswer = -1.0;
  std::string lastHelp;
  std::string lastReason;
  float lastReportedLever = -1.0f;
  // A stop is told once, until the train is wanted under way again.
  ReportOnce standstillTold;
};

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

const RideMap* Autopilot::map() const {
  return ride_ ? &ride_->map : nullptr;
}

void Autopilot::forgetRun() {
  ride_.reset();
  sceneMarker_ = nullptr;
  wanted_ = 0.0f;
  because_.clear();
}

void Autopilot::report(const World& world, std::string text) {
  if (reporter_) reporter_({world.time().time(), std::move(text)});
}

void Autopilot::beforeFrame(World& world) {
  if (!findRide(world)) return;
  watch(world);
  if (answerHelp(world)) return;
  drive(world);
}

// A new scene shows as the loss of the object the driver marked in the last
// one; only then is the scene searched for a ride.
bool Autopilot::findRide(World& world) {
  if (sceneMarker_.get()) return ride_ != nullptr;
  ride_.reset();
  GameManager* controller = world.findObjectOfType<GameManager>(true);
  if (!controller) {
    for (GameObject* object : world.objects()) {
      if (!object->isPersistent()) {
        sceneMarker_ = object;
        break;
      }
    }
    return false;
  }
  sceneMarker_ = &controller->gameObject();
  return startRide(world, *controller);
}

// The level's layout, read once, and the controls the driver will use.
bool Autopilot::startRide(World& world, GameManager& controller) {
  auto ride = std::make_unique<Ride>();
  if (!ride->map.build(world)) return false;
  ride->controller = &controller;
  if (GameObject* control = world.find(names::kControl)) {
    ride->control = control->getComponent<SpeedControl>();
  }
  if (GameObject* lever = world.findIncludingInactive(names::kSlider)) {
    ride->lever = lever->getComponent<Slider>();
  }
  if (GameObject* button = world.findIncludingInactive(names::kSwitchButton)) {
    ride->switchButton = button->getComponent<Button>();
  }
  for (const RideMap::Switch& points : ride->map.switches()) {
    ride->verdicts.emplace_back(points.positions.size(), -1);
  }
  for (const RideMap::Volume& volume : ride->map.volumes()) {
    if (volume.name == triggers::kCanSwitch) ride->hasSwitchingVolumes = true;
  }
  size_t crossings = 0;
  for (const RideMap::Piece& piece : ride->map.pieces()) crossings += piece.crossings.size();
  ride_ = std::move(ride);
  report(world, "at the wheel of " + world.sceneName() + ": " +
                    std::to_string(ride_->map.pieces().size()) + " track pieces, " +
                    std::to_string(ride_->map.volumes().size()) + " trigger volumes, " +
                    std::to_string(crossings) + " crossings, " +
                    std::to_string(ride_->map.switches().size()) + " switches");
  return true;
}

// ---------------------------------------------------------------- watching

void Autopilot::watch(World& world) {
  Ride& ride = *ride_;
  GameManager* controller = ride.controller.get();
  if (!controller) return;
  // The HUD goes down for the opening shot and comes up when the ride starts.
  const bool hudUp = controller->HUD.get() && controller->HUD.get()->activeInHierarchy();
  if (!hudUp) ride.hudWasDown = true;
  if (!ride.started && hudUp && ride.hudWasDown) {
    ride.started = true;
    std::string clock;
    if (GameObject* timer = controller->timer.get(); timer && timer->activeInHierarchy()) {
      if (const auto* text = timer->getComponent<Text>()) clock = ", countdown " + text->text();
    }
    report(world, "the ride starts" + clock);
  }
  const RailCart* lead = ride.map.train().front().cart.get();
  if (lead && !lead->enabled() && !ride.derailed) {
    ride.derailed = true;
    report(world, "the train is off the rails");
  }
  if (ride.started && lead && !because_.empty() && wanted_ <= 0.0f &&
      std::fabs(lead->speed) < 0.1f && hudUp) {
    if (ride.standstillTold.firstTime()) report(world, "stands still: " + because_);
  } else if (wanted_ > 0.0f) {
    ride.standstillTold.reset();
  }
  watchVolumes(world);
  for (size_t s = 0; s < ride.map.switches().size(); ++s) {
    const TrackSwitch* points = ride.map.switches()[s].points.get();
    if (!points || static_cast<int>(s) != ride.wantSwitch) continue;
    if (points->desiredPosition != ride.lastDesired) {
      const int to = ride.map.switches()[s].positions[static_cast<size_t>(
          std::clamp(points->desiredPosition, 0, points->positionCount() - 1))];
      if (ride.lastDesired >= 0 && to >= 0) {
        report(world, "the points now lead to " + ride.map.pieces()[static_cast<size_t>(to)].name);
      }
      ride.lastDesired = points->desiredPosition;
    }
  }
}

// Volumes the lead car has just come into, from where the map says they lie.
void Autopilot::watchVolumes(World& world) {
  Ride& ride = *ride_;
  const RailCart* lead = ride.map.train().front().cart.get();
  if (!lead || !lead->enabled()) return;
  const int piece = ride.map.indexOf(lead->currentPiece());
  if (piece < 0) return;
  const float at = lead->distanceAlongPiece();
  std::vector<int> now;
  for (const RideMap::Passage& passage : ride.map.pieces()[static_cast<size_t>(piece)].passages) {
    const GameObject* volume = ride.map.volumes()[static_cast<size_t>(passage.volume)].object.get();
    if (volume && volume->activeInHierarchy() && passage.enter <= at && at <= passage.leave) {
      now.push_back(passage.volume);
    }
  }
  for (int volume : now) {
    if (std::find(ride.inside.begin(), ride.inside.end(), volume) != ride.inside.end()) continue;
    const RideMap::Volume& entered = ride.map.volumes()[static_cast<size_t>(volume)];
    if (entered.name == triggers::kCanSwitch) ride.switchingOpen = true;
    if (entered.name == triggers::kCannotSwitch) ride.switchingOpen = false;
    std::string text = "enters " + entered.name;
    if (entered.name == triggers::kStation) {
      text = "station " + std::to_string(++ride.stationsReached) + " reached";
    } else if (entered.name == triggers::kPark) {
      text = "the parking place reached";
    } else if (entered.name == triggers::kSpeedCheck) {
      const float written = ride.controller.get() ? ride.controller.get()->cartMainSpeed : 0.0f;
      text += " at a written speed of " + wholeNumber(written) + " km/h";
    } else if (entered.name == triggers::kCouplingChanger) {
      text += ": couplings now break at " + wholeNumber(entered.breakTorque);
    }
    report(world, text + " (" + ride.map.pieces()[static_cast<size_t>(piece)].name + " at " +
                      wholeNumber(at) + " m, " + wholeNumber(lead->speed) + " km/h)");
  }
  ride.inside = std::move(now);
}

// ---------------------------------------------------------------- help and popups

// The tutorials and popups come first: each wants one answer, given once
// the driver sees it.
bool Autopilot::answerHelp(World& world) {
  Ride& ride = *ride_;
  GameManager* controller = ride.controller.get();
  if (!controller) return false;
  const auto shown = [](const Ref<GameObject>& object) {
    return object.get() && object.get()->activeInHierarchy();
  };
  std::string help;
  if (shown(controller->pausePage)) {
    help = "pause";
  } else if (shown(controller->handAnimation)) {
    help = "throttle";
  } else if (shown(controller->handStopAnimation)) {
    help = "brake";
  } else if (shown(controller->trackSwitchHandAnim)) {
    help = "switch";
  } else if (GameObject* popup = controller->aiHelpPopUp.get();
             popup && glm::length(popup->transform().position()) < 0.01f) {
    help = "other cart";
  }
  if (help.empty()) {
    ride.lastHelp.clear();
    return false;
  }
  const double now = world.time().unscaledTime();
  if (help == ride.lastHelp && now < ride.nextHelpAnswer) return true;
  const bool firstTime = help != ride.lastHelp;
  ride.lastHelp = help;
  ride.nextHelpAnswer = now + kHelpRetrySeconds;

  Slider* lever = ride.lever.get();
  if (help == "pause") {
    for (std::string_view name : kResumeButtons) {
      if (GameObject* button = world.find(name)) {
        world.tap(*button);
        if (firstTime) report(world, "the pause page is up: resume");
        break;
      }
    }
  } else if (help == "throttle" && lever) {
    // The lesson ends on a move to full; from full, a step back first.
    const float full = lever->maxValue();
    lever->queueDragTo(lever->value() == full ? full - 1.0f : full);
    if (firstTime) report(world, "throttle lesson: lever to full (" + wholeNumber(full) + ")");
  } else if (help == "brake" && lever) {
    const float bottom = lever->minValue();
    lever->queueDragTo(lever->value() == bottom ? bottom + 1.0f : bottom);
    if (firstTime) report(world, "braking lesson: lever to " + wholeNumber(bottom));
  } else if (help == "switch") {
    if (Button* button = ride.switchButton.get()) {
      button->queueClick();
      if (firstTime) report(world, "switch lesson: press SWITCH");
    }
  } else if (help == "other cart") {
    if (GameObject* close = world.findIncludingInactive(names::kCloseHelp)) {
      world.tap(*close);
      if (firstTime) report(world, "the other cart's warning: close it");
    }
  }
  return true;
}

// ---------------------------------------------------------------- driving

float Autopilot::frameSeconds(const World& world) const {
  const double real = world.time().unscaledDeltaTime();
  const double frame = (real > 0.0 ? real : 1.0 / 60.0) * world.time().timeScale();
  return static_cast<float>(std::min(frame, Time::kMaximumDeltaTime));
}

void Autopilot::drive(World& world) {
  Ride& ride = *ride_;
  GameManager* controller = ride.controller.get();
  Slider* lever = ride.lever.get();
  const RailCart* lead = ride.map.train().front().cart.get();
  if (!controller || !lever || !lead) return;
  // The lever only takes the player's hand while the HUD is up and the clock
  // runs (at a stopped clock the speed law writes 0).
  if (world.time().timeScale() <= 0.0f || !lever->acceptsInput()) return;
  if (!lead->enabled() || !lead->currentPiece()) return;

  const int piece = ride.map.indexOf(lead->currentPiece());
  const double now = world.time().time();
  if (piece != ride.leadPiece || now >= ride.nextPlan) {
    ride.leadPiece = piece;
    ride.nextPlan = now + kPlanEverySeconds;
    ride.onCourse = leadOnCourse();
    plan(world);
  }
  // A lever move with the cart off the course would put it back at the start.
  if (!ride.onCourse) return;

  const bool mayPress = ride.switchingOpen || !ride.hasSwitchingVolumes;
  if (ride.wantSwitch >= 0 && mayPress && now >= ride.nextSwitchPress) {
    pressSwitch(world, ride.switchWhy);
    ride.nextSwitchPress = now + kSwitchRetrySeconds;
    return;
  }

  const float frame = frameSeconds(world);
  const float full = lever->maxValue();
  const float wanted = driving::leverFor(wanted_, frame, kSpeedFactor, full);
  const float current = lever->value();
  // Small steps are saved up, except where the written speed itself is
  // checked, for a stop and for full speed.
  const bool mustSlow = wanted < current && (current - wanted >= kLeverStep ||
                                             wanted <= lever->minValue() || wantedIsACap_);
  const bool maySpeedUp = wanted > current && (wanted - current >= kLeverStep || wanted == full);
  if (mustSlow || maySpeedUp) {
    moveLever(world, wanted, because_, goal_);
    return;
  }
  setOffAfterAStop(world, wanted, frame);
}

// A station stop set the brakes under the cart to 0; the course is written
// anew only when the lever moves, so it moves, if need be by one unit.
void Autopilot::setOffAfterAStop(World& world, float wanted, float frame) {
  Ride& ride = *ride_;
  Slider& lever = *ride.lever.get();
  const TrackPiece& under = *ride.map.train().front().cart.get()->currentPiece();
  const double now = world.time().time();
  const float current = lever.value();
  const float cap = speedCap();
  const float written = driving::writtenSpeed(current, frame, kSpeedFactor, cap);
  if (wanted <= 0.0f || std::fabs(under.brakeTargetSpeed - written) <= kWrittenTolerance ||
      now < ride.nextSetOff) {
    return;
  }
  ride.nextSetOff = now + kSetOffRetrySeconds;
  const float other = current >= 1.0f ? current - 1.0f : current + 1.0f;
  const float setOff = wanted != current ? wanted : other;
  lever.queueDragTo(setOff);
  report(world, "sets off again: lever " + wholeNumber(setOff) + " rewrites the course");
  // The step back to the wanted position that may follow goes untold.
  ride.lastReportedLever = setOff;
}

// Tells a move when the reason for it changes, or when it stops the train;
// the steps of one slowing down and the lever's small set-off step are not
// told.
void Autopilot::moveLever(World& world, float lever, const std::string& why, float goal) {
  Ride& ride = *ride_;
  Slider* slider = ride.lever.get();
  slider->queueDragTo(lever);
  const float cap = speedCap();
  const float speed = driving::writtenSpeed(lever, frameSeconds(world), kSpeedFactor, cap);
  const bool stops = lever <= slider->minValue() && ride.lastReportedLever > slider->minValue();
  const bool newReason = why != ride.lastReason;
  ride.lastReason = why;
  if (std::fabs(lever - ride.lastReportedLever) <= 1.0f || (!newReason && !stops)) return;
  std::string text = "lever " + wholeNumber(lever) + " (" + wholeNumber(speed) + " km/h): " + why;
  if (newReason && goal + 1.0f < speed) {
    text += goal > 0.0f ? ", slowing to " + wholeNumber(goal) + " km/h" : ", slowing to a stop";
  }
  report(world, text);
  ride.lastReportedLever = lever;
}

void Autopilot::pressSwitch(World& world, const std::string& why) {
  Ride& ride = *ride_;
  Button* button = ride.switchButton.get();
  if (!button || !button->acceptsInput()) return;
  button->queueClick();
  if (ride.pressTold.firstTime()) report(world, "press SWITCH: " + why);
}

bool Autopilot::leadOnCourse() const {
  const Ride& ride = *ride_;
  const TrackPiece* lead = ride.map.train().front().cart.get()->currentPiece();
  if (ride.map.mainTrack() < 0) return true;
  const TrackPiece* at = ride.map.pieces()[static_cast<size_t>(ride.map.mainTrack())].piece.get();
  for (size_t steps = 0; at && steps <= ride.map.pieces().size(); ++steps) {
    if (at == lead) return true;
    at = at->next();
  }
  return false;
}

// The highest speed the speed control writes.
float Autopilot::speedCap() const {
  const SpeedControl* control = ride_->control.get();
  return control ? control->cartMaxSpeed : kDefaultSpeedCap;
}

float Autopilot::strengthNow() const {
  float strength = std::numeric_limits<float>::infinity();
  for (const RideMap::Car& car : ride_->map.train()) {
    const RailCart* cart = car.cart.get();
    const auto* coupling = cart ? cart->gameObject().getComponent<ConfigurableJoint>() : nullptr;
    if (coupling) strength = std::min({strength, coupling->breakForce, coupling->breakTorque});
  }
  return strength;
}

// ---------------------------------------------------------------- planning

Autopilot::Route Autopilot::routeAhead() const {
  const RideMap& map = ride_->map;
  const RailCart& lead = *map.train().front().cart.get();
  Route route;
  const int leadPiece = map.indexOf(lead.currentPiece());
  if (leadPiece < 0) return route;

  // Behind: from the last car's piece up to the lead's, where the cars stand.
  std::vector<int> behind;
  if (const RailCart* tail = map.train().back().cart.get(); tail && tail != &lead) {
    for (int at = map.indexOf(tail->currentPiece()); at >= 0 && at != leadPiece;) {
      behind.push_back(at);
      if (behind.size() > 8) {
        behind.clear();
        break;
      }
      const TrackPiece* track = map.pieces()[static_cast<size_t>(at)].piece.get();
      at = track ? map.indexOf(track->next()) : -1;
      if (at < 0) behind.clear();
    }
  }
  float start = -lead.distanceAlongPiece();
  for (size_t i = behind.size(); i-- > 0;) {
    start -= map.pieces()[static_cast<size_t>(behind[i])].length;
  }
  for (int piece : behind) {
    route.steps.push_back({piece, start});
    start += map.pieces()[static_cast<size_t>(piece)].length;
  }
  route.lead = route.steps.size();
  for (int at = leadPiece; route.steps.size() < kMostSteps;) {
    route.steps.push_back({at, start});
    start += map.pieces()[static_cast<size_t>(at)].length;
    if (start > kHorizon) break;
    const TrackPiece* track = map.pieces()[static_cast<size_t>(at)].piece.get();
    at = track ? map.indexOf(track->next()) : -1;
    if (at < 0) {
      route.endsAtBufferStop = true;
      break;
    }
  }
  float lowest = kUnlimited;
  for (size_t i = 0; i < route.steps.size(); ++i) {
    if (i >= route.lead) {
      lowest = std::min(lowest, map.pieces()[static_cast<size_t>(route.steps[i].piece)].braking);
    }
    route.braking.push_back(i >= route.lead ? lowest : kUnlimited);
  }
  return route;
}

void Autopilot::plan(World& world) {
  Ride& ride = *ride_;
  const Route route = routeAhead();
  if (route.steps.empty()) return;
  std::vector<Limit> limits;
  int end = static_cast<int>(route.steps.size());
  ride.wantSwitch = -1;
  limitsForSwitches(route, limits, end);
  limitsForVolumes(route, end, limits);
  limitsForBends(route, end, limits);
  limitsForCrossings(route, end, limits);
  limitForTrackEnd(route, end, limits);

  const float cap = speedCap();
  const Slider* lever = ride.lever.get();
  const float frame = frameSeconds(world);
  float target = std::min(
      cap, driving::writtenSpeed(lever ? lever->maxValue() : 200.0f, frame, kSpeedFactor, cap));
  std::string why = "full speed";
  float goal = target;
  bool capsWritten = false;
  const float speed = std::max(ride.map.train().front().cart.get()->speed, 0.0f);
  const float reaction = toMetresPerSecond(speed) * kReactionSeconds;
  for (const Limit& limit : limits) {
    if (limit.to < 0.0f) continue;
    float allowed = kUnlimited;
    if (limit.from <= 0.0f) {
      allowed = limit.speed;
    } else if (limit.written) {
      if (limit.from <= kSpeedCheckLead + reaction) allowed = limit.speed;
    } else {
      allowed = driving::approachSpeed(limit.speed, limit.from - reaction, limit.deceleration);
    }
    if (allowed < target) {
      target = allowed;
      why = limit.why;
      goal = limit.speed;
      capsWritten = limit.written;
    }
  }
  wanted_ = std::max(target, 0.0f);
  because_ = why;
  goal_ = goal;
  wantedIsACap_ = capsWritten;
}

// Points ahead set for a way that ends in failure, where another position
// leads on: press the switch, and stop before the points until they move.
void Autopilot::limitsForSwitches(const Route& route, std::vector<Limit>& limits, int& end) {
  Ride& ride = *ride_;
  const RideMap& map = ride.map;
  for (size_t i = route.lead; i < route.steps.size(); ++i) {
    const RideMap::Piece& piece = map.pieces()[static_cast<size_t>(route.steps[i].piece)];
    if (piece.trackSwitch < 0) continue;
    const RideMap::Switch& points = map.switches()[static_cast<size_t>(piece.trackSwitch)];
    const TrackSwitch* live = points.points.get();
    if (!live || live->positionCount() == 0) continue;
    const int set = std::clamp(live->desiredPosition, 0, live->positionCount() - 1);
    if (verdictOf(piece.trackSwitch, set) != 0) continue;
    int good = -1;
    for (int p = 0; p < live->positionCount() && good < 0; ++p) {
      if (verdictOf(piece.trackSwitch, p) == 1) good = p;
    }
    if (good < 0) continue;
    ride.wantSwitch = piece.trackSwitch;
    if (ride.lastDesired < 0) ride.lastDesired = live->desiredPosition;
    Limit stop;
    const float pointsAt = route.steps[i].start + piece.length - map.carHalfLength();
    stop.from = pointsAt - kStopMargin;
    // The volumes that open the switch (or hold the ride for its lesson) must
    // be reached first.
    for (size_t j = route.lead; j <= i; ++j) {
      for (const RideMap::Passage& passage :
           map.pieces()[static_cast<size_t>(route.steps[j].piece)].passages) {
        const std::string& name = map.volumes()[static_cast<size_t>(passage.volume)].name;
        const float leave = route.steps[j].start + passage.leave;
        if ((name == triggers::kCanSwitch || name == triggers::kSwitchLesson) && leave >= 0.0f &&
            leave + 1.0f > stop.from) {
          stop.from = std::min(leave + 1.0f, pointsAt - 0.5f);
        }
      }
    }
    stop.to = stop.from;
    stop.speed = 0.0f;
    stop.deceleration = route.braking[i] * kBrakeShare;
    const int wrong = points.positions[static_cast<size_t>(set)];
    stop.why = "the points at " + piece.name + " are set for " +
               (wrong >= 0 ? map.pieces()[static_cast<size_t>(wrong)].name : std::string("?")) +
               ", a way that fails";
    ride.switchWhy = stop.why;
    limits.push_back(stop);
    end = static_cast<int>(i) + 1;
    return;
  }
}

void Autopilot::limitsForVolumes(const Route& route, int& end, std::vector<Limit>& limits) {
  const Ride& ride = *ride_;
  const RideMap& map = ride.map;
  const float cap = speedCap();
  for (size_t i = route.lead; i < static_cast<size_t>(end); ++i) {
    const Step& step = route.steps[i];
    const RideMap::Piece& piece = map.pieces()[static_cast<size_t>(step.piece)];
    for (const RideMap::Passage& passage : piece.passages) {
      const RideMap::Volume& volume = map.volumes()[static_cast<size_t>(passage.volume)];
      const GameObject* object = volume.object.get();
      if (!object || !object->activeInHierarchy()) continue;
      const float enter = step.start + passage.enter;
      const float leave = step.start + passage.leave;
      if (leave < 0.0f || enter > kHorizon) continue;
      Limit limit;
      limit.from = enter;
      limit.to = leave;
      limit.deceleration = route.braking[i] * kBrakeShare;
      if (volume.name == triggers::kSpeedCheck) {
        limit.speed = cap - kSpeedCheckBelowCap - kSpeedCheckMargin;
        limit.written = true;
        limit.why = "speed check at " + piece.name;
      } else if (isStop(volume.name)) {
        if (enter < 0.0f) continue;
        // The stop must end within the piece the brakes were set to 0 on.
        const float room = piece.length - passage.enter - kStopRoom;
        const float stopping = piece.stopping * kStopShare;
        limit.speed = stopping > 0.0f ? driving::approachSpeed(0.0f, room, stopping) : 15.0f;
        limit.to = enter;
        limit.why = (volume.name == triggers::kPark ? "the parking place at " : "the station at ") +
                    piece.name;
      } else if (isWrongWay(volume.name)) {
        limit.from = enter - kStopMargin;
        limit.to = limit.from;
        limit.speed = 0.0f;
        limit.why = "no way on: " + volume.name + " at " + piece.name;
        limits.push_back(limit);
        end = static_cast<int>(i) + 1;
        return;
      } else {
        continue;
      }
      limits.push_back(limit);
    }
  }
}

// Whether any bend within `reach` could ask for less than full speed: the
// weakest couplings the stretch will see, on its sharpest bend, leaning the
// worst way.
bool Autopilot::bendsCanLimit(const Route& route, int end, float reach, float strength,
                              const std::vector<std::pair<float, float>>& changes) const {
  const RideMap& map = ride_->map;
  float weakest = strength;
  for (const auto& change : changes) {
    if (change.first <= reach) weakest = std::min(weakest, change.second);
  }
  float sharpest = 0.0f;
  float lean = 0.0f;
  for (size_t i = 0; i < static_cast<size_t>(end) && route.steps[i].start <= reach; ++i) {
    const RideMap::Piece& piece = map.pieces()[static_cast<size_t>(route.steps[i].piece)];
    sharpest = std::max(sharpest, piece.sharpest);
    lean = std::max(lean, piece.steepestLean);
  }
  const float cap = speedCap();
  for (size_t c = 1; c < map.train().size(); ++c) {
    const RideMap::Car& car = map.train()[c];
    const float safe =
        driving::couplingSafeSpeed(car.mass, weakest * car.leverFactor, sharpest, -lean);
    if (safe * kBendShare < cap) return true;
  }
  return false;
}

// Couplings break when the cross load of a car on a bend goes over their
// strength: the strength in force where the lead car is (the last
// "cartPhysicChanger" it passed), the bend where each coupled car is.
void Autopilot::limitsForBends(const Route& route, int end, std::vector<Limit>& limits) {
  const RideMap& map = ride_->map;
  if (map.train().size() < 2 || end <= static_cast<int>(route.lead)) return;
  // The strength changes ahead, in ride order.
  std::vector<std::pair<float, float>> changes;
  for (size_t i = route.lead; i < static_cast<size_t>(end); ++i) {
    const Step& step = route.steps[i];
    for (const RideMap::Passage& passage : map.pieces()[static_cast<size_t>(step.piece)].passages) {
      const RideMap::Volume& volume = map.volumes()[static_cast<size_t>(passage.volume)];
      const float enter = step.start + passage.enter;
      if (volume.name == triggers::kCouplingChanger && enter > 0.0f && volume.object.get() &&
          volume.object.get()->activeInHierarchy()) {
        changes.emplace_back(enter, volume.breakTorque);
      }
    }
  }
  // Far enough to slow down from the speed we have, and a bend's length on.
  const RideMap::Piece& lastPiece =
      map.pieces()[static_cast<size_t>(route.steps[static_cast<size_t>(end) - 1].piece)];
  const float last = route.steps[static_cast<size_t>(end) - 1].start + lastPiece.length;
  const float speed = toMetresPerSecond(std::max(map.train().front().cart.get()->speed, 0.0f));
  const float slowing = speed * speed / (2.0f * route.braking[route.lead] * kBrakeShare);
  const float reach = std::min({kHorizon, last, slowing + kBendLookahead});
  float strength = strengthNow();
  if (!bendsCanLimit(route, end, reach, strength, changes)) return;
  size_t nextChange = 0;
  Limit zone;
  bool inZone = false;
  const auto closeZone = [&]() {
    if (inZone) limits.push_back(zone);
    inZone = false;
  };
  for (float at = 0.0f; at <= reach; at += RideMap::kSampleStep) {
    while (nextChange < changes.size() && changes[nextChange].first <= at) {
      strength = changes[nextChange++].second;
    }
    float safe = kUnlimited;
    for (size_t c = 1; c < map.train().size(); ++c) {
      const RideMap::Car& car = map.train()[c];
      const float where = at - car.offset;
      const int stepIndex = route.stepAt(where);
      if (stepIndex < 0) continue;
      const Step& step = route.steps[static_cast<size_t>(stepIndex)];
      const RideMap::Piece& piece = map.pieces()[static_cast<size_t>(step.piece)];
      const size_t sample =
          std::min(static_cast<size_t>(
                       std::lround(std::max(where - step.start, 0.0f) / RideMap::kSampleStep)),
                   piece.across.size() - 1);
      safe = std::min(
          safe, driving::couplingSafeSpeed(car.mass, strength * car.leverFactor,
                                           piece.across[sample], piece.gravityAcross[sample]));
    }
    const float allowed = safe * kBendShare;
    if (allowed >= kUnlimited * kBendShare * 0.5f) {
      closeZone();
      continue;
    }
    if (!inZone) {
      inZone = true;
      zone = Limit();
      zone.from = at;
      zone.speed = allowed;
      const int stepIndex = std::max(route.stepAt(at), static_cast<int>(route.lead));
      zone.deceleration = route.braking[static_cast<size_t>(stepIndex)] * kBrakeShare;
      zone.why =
          "bend at " +
          map.pieces()[static_cast<size_t>(route.steps[static_cast<size_t>(stepIndex)].piece)]
              .name +
          " (couplings " + wholeNumber(strength) + ")";
    }
    zone.to = at;
    zone.speed = std::min(zone.speed, allowed);
  }
  closeZone();
}

// Whether another cart could be on a crossing while our train is, and where
// it is woken (or let go) when that waits for us to get somewhere first.
struct Autopilot::Clearance {
  bool clear = true;
  std::optional<float> wakesAt;
};

// Another cart's track crossing ours: stop before it unless our whole train
// is sure to be across before the other cart could get there.
void Autopilot::limitsForCrossings(const Route& route, int end, std::vector<Limit>& limits) {
  const RideMap& map = ride_->map;
  for (size_t i = route.lead; i < static_cast<size_t>(end); ++i) {
    const Step& step = route.steps[i];
    const RideMap::Piece& piece = map.pieces()[static_cast<size_t>(step.piece)];
    for (const RideMap::Crossing& crossing : piece.crossings) {
      const float at = step.start + crossing.at;
      const float enter = at - crossing.halfWidth - map.carHalfLength() - kCrossingMargin;
      const float leave = at + crossing.halfWidth + map.trainLength() + kCrossingMargin;
      // Behind us, or already on it: nothing to wait for.
      if (leave < 0.0f || enter <= 0.0f || enter > kHorizon) continue;
      const Clearance clearance = crossingClearance(route, crossing, enter, leave);
      if (clearance.clear) continue;
      Limit hold;
      hold.from = enter - kStopMargin;
      // A cart that only wakes when we get somewhere must be woken first.
      if (clearance.wakesAt && *clearance.wakesAt + 1.0f > hold.from) {
        hold.from = std::min(*clearance.wakesAt + 1.0f, enter - 0.5f);
      }
      hold.to = hold.from;
      hold.speed = 0.0f;
      hold.deceleration = route.braking[i] * kBrakeShare;
      hold.why = "wait for " + map.others()[static_cast<size_t>(crossing.other)].name +
                 " at the crossing on " + piece.name;
      limits.push_back(hold);
    }
  }
}

// The other cart is "sure not to be there" when, at the fastest its track
// drives it, it would reach the crossing only after our tail has left it by
// a margin, counting our pick-up from the speed we have now.
Autopilot::Clearance Autopilot::crossingClearance(const Route& route,
                                                  const RideMap::Crossing& crossing, float enter,
                                                  float leave) const {
  const RideMap& map = ride_->map;
  const RideMap::OtherTrain& other = map.others()[static_cast<size_t>(crossing.other)];
  const RailCart* cart = other.lead.get();
  Clearance result;
  if (!cart || other.course.empty()) return result;
  const float speedNow = std::max(map.train().front().cart.get()->speed, 0.0f);
  const float cruise = speedCap();

  // The first place ahead on our way where `matches` finds one.
  const auto firstAhead = [&](auto matches) -> std::optional<float> {
    for (size_t i = route.lead; i < route.steps.size(); ++i) {
      const Step& step = route.steps[i];
      if (std::optional<float> found =
              matches(step, map.pieces()[static_cast<size_t>(step.piece)])) {
        return found;
      }
    }
    return std::nullopt;
  };
  const auto coursePosition = [&](const TrackPiece* piece, float along) -> std::optional<float> {
    const auto found = std::find(other.course.begin(), other.course.end(), map.indexOf(piece));
    if (found == other.course.end()) return std::nullopt;
    return other.offsets[static_cast<size_t>(found - other.course.begin())] + along;
  };

  double startsIn = 0.0;
  std::optional<float> position;
  float speed = 0.0f;
  const bool asleep = !cart->gameObject().activeInHierarchy();
  const CartFreezer* freezer = other.freezer.get();
  const bool held = freezer && freezer->enabled() && freezer->gameObject().activeInHierarchy();
  if (asleep || held) {
    if (asleep) {
      result.wakesAt =
          firstAhead([&](const Step& step, const RideMap::Piece& piece) -> std::optional<float> {
            for (const RideMap::Passage& passage : piece.passages) {
              const RideMap::Volume& volume = map.volumes()[static_cast<size_t>(passage.volume)];
              const float at = step.start + passage.enter;
              if (wakesOtherCart(volume.name) && at >= 0.0f && volume.object.get() &&
                  volume.object.get()->activeInHierarchy()) {
                return at;
              }
            }
            return std::nullopt;
          });
    } else {
      const TrackPiece* release = freezer->unlockPoint.get();
      result.wakesAt =
          firstAhead([&](const Step& step, const RideMap::Piece& piece) -> std::optional<float> {
            if (piece.piece.get() == release) return std::max(step.start, 0.0f);
            return std::nullopt;
          });
    }
    // Never woken while we pass: no one comes.
    if (!result.wakesAt || *result.wakesAt >= enter) return result;
    startsIn = driving::secondsToCover(*result.wakesAt, speedNow, cruise, kTimingAcceleration);
    position = cart->currentPiece()
                   ? coursePosition(cart->currentPiece(), cart->distanceAlongPiece())
                   : coursePosition(cart->startPiece.get(), cart->startDistance);
  } else {
    if (!cart->enabled()) return result;  // off its rails
    position = coursePosition(cart->currentPiece(), cart->distanceAlongPiece());
    speed = std::fabs(cart->speed);
  }
  if (!position) return result;

  const float zoneStart =
      crossing.otherAt - crossing.otherHalfWidth - other.halfLength - kCrossingMargin;
  const float zoneEnd = crossing.otherAt + crossing.otherHalfWidth + other.length + kCrossingMargin;
  float distance = zoneStart - *position;
  if (*position > zoneEnd) {
    if (!other.loop) return result;
    distance += other.courseLength;
  } else if (distance <= 0.0f) {
    result.clear = false;  // on the crossing now
    return result;
  }
  const float fastest = std::max(speed, other.topSpeed);
  if (fastest < 1.0f) return result;
  const double arrives = startsIn + distance / toMetresPerSecond(fastest * 1.15f + 3.0f);
  const double weLeave = driving::secondsToCover(leave, speedNow, cruise, kTimingAcceleration);
  result.clear = arrives > weLeave + kCrossingSeconds;
  return result;
}

void Autopilot::limitForTrackEnd(const Route& route, int end, std::vector<Limit>& limits) {
  if (!route.endsAtBufferStop || end != static_cast<int>(route.steps.size())) return;
  const RideMap& map = ride_->map;
  // A parking place before the end stops the ride there.
  for (size_t i = route.lead; i < route.steps.size(); ++i) {
    for (const RideMap::Passage& passage :
         map.pieces()[static_cast<size_t>(route.steps[i].piece)].passages) {
      if (map.volumes()[static_cast<size_t>(passage.volume)].name == triggers::kPark) return;
    }
  }
  const Step& last = route.steps.back();
  Limit stop;
  stop.from = last.start + map.pieces()[static_cast<size_t>(last.piece)].length - kStopMargin;
  stop.to = stop.from;
  stop.speed = 0.0f;
  stop.deceleration = route.braking.back() * kBrakeShare;
  stop.why = "the track ends after " + map.pieces()[static_cast<size_t>(last.piece)].name;
  limits.push_back(stop);
}

// ---------------------------------------------------------------- switches

int Autopilot::verdictOf(int trackSwitch, int position) {
  std::vector<int>& known = ride_->verdicts[static_cast<size_t>(trackSwitch)];
  if (position < 0 || position >= static_cast<int>(known.size())) return 2;
  int& verdict = known[static_cast<size_t>(position)];
  if (verdict < 0) {
    const int first = ride_->map.switches()[static_cast<size_t>(trackSwitch)]
                          .positions[static_cast<size_t>(position)];
    verdict = verdictFrom(first, 0);
  }
  return verdict;
}

// Where a way leads: on (1) to a station or the parking place, to failure (0)
// at a crossed track, a broken bridge or the end of the track, or unknown (2).
int Autopilot::verdictFrom(int piece, int depth) {
  constexpr float kFarEnough = 5000.0f;
  const RideMap& map = ride_->map;
  std::vector<bool> seen(map.pieces().size(), false);
  float travelled = 0.0f;
  for (int at = piece; at >= 0;) {
    if (seen[static_cast<size_t>(at)] || travelled > kFarEnough) return 2;
    seen[static_cast<size_t>(at)] = true;
    const RideMap::Piece& here = map.pieces()[static_cast<size_t>(at)];
    for (const RideMap::Passage& passage : here.passages) {
      const RideMap::Volume& volume = map.volumes()[static_cast<size_t>(passage.volume)];
      if (isStop(volume.name) && volume.object.get() && volume.object.get()->activeInHierarchy()) {
        return 1;
      }
      if (isWrongWay(volume.name)) return 0;
    }
    if (here.trackSwitch >= 0 && depth < 3) {
      int best = 0;
      for (int next : map.switches()[static_cast<size_t>(here.trackSwitch)].positions) {
        best = std::max(best, next >= 0 ? verdictFrom(next, depth + 1) : 0);
        if (best == 1) break;
      }
      return best;
    }
    travelled += here.length;
    const TrackPiece* track = here.piece.get();
    at = track ? map.indexOf(track->next()) : -1;
    if (at < 0) return 0;
  }
  return 0;
}

}  // namespace cc