/*
 * Forwards a component's requests to its object and, through it, to the world's timers, routines
 * and log. Everything here is reached through object_, which starts out null, so the component
 * must be attached to an object first; its constructor is too early.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cc {

Transform& Component::transform() const {
  return object_->transform();
}

World& Component::world() const {
  return object_->world();
}

Log& Component::log() const {
  return world().log();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  // Stored before the refresh, which is handed the component but not the new value.
  enabled_ = enabled;
  world().refreshActiveState(*this);
}

void Component::invoke(std::string_view operation, double delaySeconds) {
  // The due time is absolute game time: at time 10, a delay of 2 gives 12 and a negative delay
  // gives 10. The -1 stands for no repeat.
  world().timers().schedule(*this, std::string(operation),
                            world().time().time() + std::max(delaySeconds, 0.0), -1.0);
}

void Component::invokeRepeating(std::string_view operation, double firstDelaySeconds,
                                double periodSeconds) {
  // A period of zero or less becomes -1, the same as in invoke(), so the operation is scheduled as
  // a single call.
  world().timers().schedule(*this, std::string(operation),
                            world().time().time() + std::max(firstDelaySeconds, 0.0),
                            periodSeconds > 0.0 ? periodSeconds : -1.0);
}

void Component::cancelInvoke(std::string_view operation) {
  world().timers().cancel(*this, operation);
}

void Component::cancelInvoke() {
  world().timers().cancelAll(*this);
}

bool Component::isInvoking(std::string_view operation) const {
  return world().timers().isPending(*this, operation);
}

void Component::startRoutine(Routine routine) {
  world().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
  world().stopRoutines(*this);
}

void Component::reportMissing(std::string_view what) const {
  log().error(className() + " on '" + object_->name() + "': missing " + std::string(what));
}

}  // namespace cc
