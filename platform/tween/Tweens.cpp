/*
 * Moves, turns, scales, punches and fades scene objects over time, with one entry in tweens_ per
 * animation. The starting methods go through add(), which ends whatever already drives the same
 * channel of the same target, so two tweens don't fight over one value. Each frame, step() checks
 * target and clock, has begin() take the start value once the delay is over, and writes a blended
 * value or the exact end. Ending a tween only marks it; frameUpdate() erases marked entries after
 * its walk, so indexes hold while callbacks run.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cc {

namespace {

// Clocks are sums of frame times; a tween due "at" a time must not miss it
// by a rounding error.
constexpr double kTimeTolerance = 1e-9;

glm::vec3 blend(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * t;
}

// The turn from one angle to another the shorter way round, in -180..180.
float shortestTurn(float fromDegrees, float toDegrees) {
  // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
  // -340, which becomes 20.
  const float turn = std::fmod(toDegrees - fromDegrees, 360.0f);
  if (turn > 180.0f) return turn - 360.0f;
  if (turn < -180.0f) return turn + 360.0f;
  return turn;
}

glm::vec3 shortestTurns(const glm::vec3& from, const glm::vec3& to) {
  return {shortestTurn(from.x, to.x), shortestTurn(from.y, to.y), shortestTurn(from.z, to.z)};
}

}  // namespace

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::delay(double seconds) {
  if (!tweens_) return *this;
  // Looked up by id on each call, because tweens_ may move its entries as it grows. Once the tween
  // has begun, its start value is taken and a new delay would make it jump.
  if (Tweens::Tween* tween = tweens_->findActive(id_); tween && !tween->begun) {
    tween->delay = std::max(seconds, 0.0);
  }
  return *this;
}

TweenHandle& TweenHandle::ease(Ease curve) {
  if (!tweens_) return *this;
  if (Tweens::Tween* tween = tweens_->findActive(id_)) tween->curve = curve;
  return *this;
}

TweenHandle& TweenHandle::clock(TweenClock clock) {
  if (!tweens_) return *this;
  if (Tweens::Tween* tween = tweens_->findActive(id_); tween && !tween->begun) {
    tween->clock = clock;
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (!tweens_) return *this;
  if (Tweens::Tween* tween = tweens_->findActive(id_)) tween->onComplete = std::move(callback);
  return *this;
}

bool TweenHandle::isActive() const {
  return tweens_ && tweens_->findActive(id_) != nullptr;
}

void TweenHandle::cancel() {
  if (!tweens_) return;
  // The target stays where it is and the callback doesn't run. The entry itself stays until the
  // end of a frame update, so cancelling from a callback is no trouble for the walk.
  if (Tweens::Tween* tween = tweens_->findActive(id_)) tween->finished = true;
}

// ---------------------------------------------------------------- starting tweens

TweenHandle Tweens::move(GameObject& object, const glm::vec3& to, double seconds,
                         TweenSpace space) {
  // Both kinds share the position channel, so a world move replaces a running local one and the
  // other way round.
  Tween& tween = add(space == TweenSpace::World ? Kind::MoveWorld : Kind::MoveLocal,
                     Channel::Position, object, &object, seconds);
  tween.to = to;
  return handleOf(tween);
}

TweenHandle Tweens::rotateLocal(GameObject& object, const glm::vec3& fromEuler,
                                const glm::vec3& toEuler, double seconds) {
  Tween& tween = add(Kind::RotateLocal, Channel::Rotation, object, &object, seconds);
  tween.from = fromEuler;
  tween.to = toEuler;
  // Set at once rather than in begin(), so the object already shows its start angles while a delay
  // runs.
  object.transform().setLocalEulerAngles(fromEuler);
  return handleOf(tween);
}

TweenHandle Tweens::scaleTo(GameObject& object, const glm::vec3& to, double seconds) {
  Tween& tween = add(Kind::ScaleTo, Channel::Scale, object, &object, seconds);
  tween.to = to;
  return handleOf(tween);
}

TweenHandle Tweens::scaleFrom(GameObject& object, const glm::vec3& from, double seconds) {
  Tween& tween = add(Kind::ScaleFrom, Channel::Scale, object, &object, seconds);
  tween.from = from;
  // The scale at the time of the call is the goal, so it must be read before the next statement
  // overwrites it.
  tween.to = object.transform().localScale();
  object.transform().setLocalScale(from);
  return handleOf(tween);
}

TweenHandle Tweens::punchScale(GameObject& object, const glm::vec3& amount, double seconds) {
  // Must come before add(), which would end the running punch itself and lose the rest scale. A
  // punch cut short at 1.15 on its way back to 1 hands on the 1, so repeated punches don't make
  // the object grow.
  const std::optional<glm::vec3> rest = replaceRunning(Channel::Scale, &object);
  Tween& tween = add(Kind::Punch, Channel::Scale, object, &object, seconds);
  tween.amount = amount;
  if (rest) {
    tween.to = *rest;
    tween.restKnown = true;
  }
  return handleOf(tween);
}

TweenHandle Tweens::fadeImage(Image& image, float toAlpha, double seconds) {
  // The image, not its object, is the target: a switch's two faces fade
  // independently.
  Tween& tween = add(Kind::Fade, Channel::ImageAlpha, image.gameObject(), &image, seconds);
  tween.image = &image;
  // A fade keeps its alpha in the x of from and to.
  tween.to.x = toAlpha;
  return handleOf(tween);
}

TweenHandle Tweens::fadeGroup(CanvasGroup& group, float toAlpha, double seconds) {
  Tween& tween = add(Kind::Fade, Channel::GroupAlpha, group.gameObject(), &group, seconds);
  tween.group = &group;
  tween.to.x = toAlpha;
  return handleOf(tween);
}

Tweens::Tween& Tweens::add(Kind kind, Channel channel, GameObject& object, const void* target,
                           double seconds) {
  replaceRunning(channel, target);
  Tween tween;
  tween.id = nextId_++;
  tween.kind = kind;
  tween.channel = channel;
  tween.object = &object;
  // A negative duration counts as zero, which step() treats as already complete.
  tween.seconds = std::max(seconds, 0.0);
  // Both clocks are stamped because the handle may still change the tween's clock after this call.
  tween.createdGameTime = world().time().time();
  tween.createdRealTime = world().time().unscaledTime();
  tweens_.push_back(std::move(tween));
  // The reference holds only until the next tween is added, since growing the vector may move the
  // entry.
  return tweens_.back();
}

std::optional<glm::vec3> Tweens::replaceRunning(Channel channel, const void* target) {
  std::optional<glm::vec3> punchRest;
  for (Tween& tween : tweens_) {
    if (tween.finished || tween.channel != channel || targetOf(tween) != target) continue;
    // A punch still waiting for its delay has no rest scale yet, unless it was handed one by the
    // punch it replaced.
    if (tween.kind == Kind::Punch && (tween.begun || tween.restKnown)) punchRest = tween.to;
    tween.finished = true;
  }
  return punchRest;
}

// ---------------------------------------------------------------- queries

Tweens::Tween* Tweens::findActive(uint64_t id) {
  for (Tween& tween : tweens_) {
    // Ids are not reused, so the search ends at the first match, even if that tween is finished or
    // its target gone.
    if (tween.id == id) return !tween.finished && targetAlive(tween) ? &tween : nullptr;
  }
  return nullptr;
}

const Tweens::Tween* Tweens::findActive(uint64_t id) const {
  return const_cast<Tweens*>(this)->findActive(id);
}

bool Tweens::isTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& tween) {
    return !tween.finished && targetAlive(tween) && tween.object.get() == &object;
  });
}

void Tweens::cancel(const GameObject& object) {
  for (Tween& tween : tweens_) {
    // Covers all channels, and fades of images and groups on the object too, because add() stores
    // their owner as the object.
    if (tween.object.get() == &object) tween.finished = true;
  }
}

size_t Tweens::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) {
    return !t.finished && targetAlive(t);
  }));
}

const void* Tweens::targetOf(const Tween& tween) {
  // Must agree with the target the starting methods pass to add(), or replaceRunning() would miss
  // the tween to replace.
  switch (tween.channel) {
    case Channel::ImageAlpha:
      return tween.image.get();
    case Channel::GroupAlpha:
      return tween.group.get();
    default:
      return tween.object.get();
  }
}

bool Tweens::targetAlive(const Tween& tween) {
  // Fades need the object as well as the image or group, since begin() and apply() fetch its
  // transform for every kind.
  return tween.object.get() != nullptr && targetOf(tween) != nullptr;
}

// ---------------------------------------------------------------- the frame

void Tweens::frameUpdate() {
  // Completion callbacks may start, replace or cancel tweens: walk by index,
  // look the entry up again after each call, and leave tweens started now
  // for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    if (tweens_[i].finished) continue;
    // The callback is moved out of the entry before it runs, so it survives the vector growing
    // when it starts new tweens.
    std::function<void()> completed = step(tweens_[i]);
    if (completed) completed();
  }
  std::erase_if(tweens_, [](const Tween& tween) { return tween.finished; });
}

double Tweens::secondsSinceCreated(const Tween& tween) const {
  const Time& time = world().time();
  return tween.clock == TweenClock::Real ? time.unscaledTime() - tween.createdRealTime
                                         : time.time() - tween.createdGameTime;
}

std::function<void()> Tweens::step(Tween& tween) {
  if (!targetAlive(tween)) {
    tween.finished = true;
    return {};
  }
  const double running = secondsSinceCreated(tween) - tween.delay;
  // Still waiting. With a delay of 0.5, a clock that reads a hair under 0.5 through rounding
  // counts as due.
  if (running < -kTimeTolerance) return {};
  // Begun even when the tween ends in this same frame: a punch of zero seconds needs the rest
  // scale that begin() sets for applyEnd().
  if (!tween.begun) begin(tween);
  // With a delay of 0.5 and a length of 2, 1.5 seconds after creation give 1 / 2 = 0.5. The max
  // removes the tiny negative time the tolerance lets through.
  const double progress = tween.seconds > 0.0 ? std::max(running, 0.0) / tween.seconds : 1.0;
  if (progress < 1.0 - kTimeTolerance) {
    apply(tween, eased(tween.curve, static_cast<float>(progress)));
    return {};
  }
  applyEnd(tween);
  // Marked before the callback runs, so the callback finds this tween no longer active and can
  // start another on the same target.
  tween.finished = true;
  return std::move(tween.onComplete);
}

void Tweens::begin(Tween& tween) {
  tween.begun = true;
  Transform& transform = tween.object.get()->transform();
  switch (tween.kind) {
    case Kind::MoveWorld:
      tween.from = transform.position();
      break;
    case Kind::MoveLocal:
      tween.from = transform.localPosition();
      break;
    case Kind::ScaleTo:
      tween.from = transform.localScale();
      break;
    case Kind::Punch:
      tween.from = transform.localScale();
      // A first punch rests where it starts, so its drift back is zero; a handed-on rest scale is
      // kept.
      if (!tween.restKnown) tween.to = tween.from;
      tween.restKnown = true;
      break;
    case Kind::Fade:
      tween.from.x = tween.image ? tween.image.get()->alpha() : tween.group.get()->alpha();
      break;
    // These two got their start value, and showed it, when they were created.
    case Kind::RotateLocal:
    case Kind::ScaleFrom:
      break;
  }
}

void Tweens::apply(Tween& tween, float t) {
  Transform& transform = tween.object.get()->transform();
  switch (tween.kind) {
    case Kind::MoveWorld:
      transform.setPosition(blend(tween.from, tween.to, t));
      break;
    case Kind::MoveLocal:
      transform.setLocalPosition(blend(tween.from, tween.to, t));
      break;
    case Kind::RotateLocal:
      // Halfway from 350 to 10 this gives 350 + 20 * 0.5 = 360, where a plain blend would swing
      // back through 180.
      transform.setLocalEulerAngles(tween.from + shortestTurns(tween.from, tween.to) * t);
      break;
    case Kind::ScaleTo:
    case Kind::ScaleFrom:
      transform.setLocalScale(blend(tween.from, tween.to, t));
      break;
    case Kind::Punch:
      // A punch that cut into another one drifts back from where that one
      // was while it swells, so the scale never jumps.
      transform.setLocalScale(tween.to + (tween.from - tween.to) * (1.0f - t) +
                              tween.amount * punchCurve(t));
      break;
    case Kind::Fade: {
      const float alpha = tween.from.x + (tween.to.x - tween.from.x) * t;
      // The starting methods fill only one of the two references, so a fade writes to one
      // component.
      if (Image* image = tween.image.get()) image->setAlpha(alpha);
      if (CanvasGroup* group = tween.group.get()) group->setAlpha(alpha);
      break;
    }
  }
}

void Tweens::applyEnd(Tween& tween) {
  Transform& transform = tween.object.get()->transform();
  switch (tween.kind) {
    case Kind::MoveWorld:
      transform.setPosition(tween.to);
      break;
    case Kind::MoveLocal:
      transform.setLocalPosition(tween.to);
      break;
    case Kind::RotateLocal:
      // Writes the angles asked for, not the sum the blend arrives at: from 350 to 10 ends on 10
      // rather than 370.
      transform.setLocalEulerAngles(tween.to);
      break;
    case Kind::ScaleTo:
    case Kind::ScaleFrom:
    // For a punch, the end value is its rest scale, free of what rounding leaves of the swing.
    case Kind::Punch:
      transform.setLocalScale(tween.to);
      break;
    case Kind::Fade:
      if (Image* image = tween.image.get()) image->setAlpha(tween.to.x);
      if (CanvasGroup* group = tween.group.get()) group->setAlpha(tween.to.x);
      break;
  }
}

}  // namespace cc
