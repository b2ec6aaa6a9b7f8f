#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ClassInfo.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;
class Transform;
class World;
class Log;
class Routine;

// A behaviour attached to a scene object. The world sends it notifications
// in this order (see World.h for the frame's phases):
//
//   awake        once, when it is created: at once for a component added at
//                run time, after the whole scene is built for a scene load.
//                Sent whether or not its object is active.
//   onEnable     right after awake when it is enabled on an active object,
//                and again whenever it becomes enabled-and-active.
//   start        once, before its first frame update, in the first start
//                phase in which it is enabled-and-active.
//   fixedUpdate  every physics step, while enabled-and-active and started.
//   onTriggerEnter, onCollisionEnter
//                after a physics step, while enabled-and-active.
//   onTap        when the player taps its object's collider, while
//                enabled-and-active.
//   update, lateUpdate
//                every frame, while enabled-and-active and started.
//   onDisable    whenever it stops being enabled-and-active, also when it
//                is destroyed.
//   onDestroy    once, when it or its object is destroyed (after awake).
//
// Components and objects may be enabled, disabled, activated, deactivated,
// created and destroyed from inside any notification; the frame loop never
// holds an iterator across a call into a component.
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const ClassInfo& classInfo() const = 0;
  const std::string& className() const { return classInfo().name(); }

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Log& log() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  bool isDestroyed() const { return destroyed_; }
  bool hasStarted() const { return started_; }

  // Delayed calls of this component's operations by name, in game time.
  void invoke(std::string_view operation, double delaySeconds);
  void invokeRepeating(std::string_view operation, double firstDelaySeconds, double periodSeconds);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;

  // Starts a routine owned by this component; it runs at once up to its
  // first wait. See Routine.h.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  // Notifications; see the order above.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onCollisionEnter(GameObject& /*other*/) {}
  virtual void onTap() {}
  virtual void onDestroy() {}

  // Colliders answer true while enabled: taps reach an object only through
  // an enabled tap target.
  virtual bool isTapTarget() const { return false; }
  // Components that act on a tap (buttons of the world) answer true, so that
  // a tap through the pointer finds them behind colliders that only stand in
  // the way (cars, rails, the invisible trigger volumes of a ride).
  virtual bool answersTaps() const { return false; }

  // Logs a scene error naming what is missing and returns null, for the
  // common "this reference must be set" check:
  //   if (auto* hud = require(HUD, "HUD")) hud->setActive(true);
  template <class T>
  T* require(const Ref<T>& reference, std::string_view what) const {
    T* target = reference.get();
    if (!target) reportMissing(what);
    return target;
  }
  void reportMissing(std::string_view what) const;

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;

  GameObject* object_ = nullptr;
  uint32_t phases_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool activeAndEnabled_ = false;
  bool destroyed_ = false;
};

// Frame phases a component class takes part in, found at compile time from
// the notifications it overrides, so the frame loop skips the rest.
enum ComponentPhase : uint32_t {
  kPhaseUpdate = 1u << 0,
  kPhaseLateUpdate = 1u << 1,
  kPhaseFixedUpdate = 1u << 2,
};

template <class T>
constexpr uint32_t phasesOf() {
  uint32_t phases = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) {
    phases |= kPhaseUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) {
    phases |= kPhaseLateUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) {
    phases |= kPhaseFixedUpdate;
  }
  return phases;
}

}  // namespace cc

// Declares a component class's identity. Place it first in the class body;
// the class may define `static void describe(cc::ClassBuilder<T>&)` to list
// its fields and operations.
#define CC_COMPONENT(T)                               \
 public:                                              \
  static constexpr std::string_view kClassName = #T;  \
  const ::cc::ClassInfo& classInfo() const override { \
    return ::cc::classInfoOf<T>();                    \
  }
