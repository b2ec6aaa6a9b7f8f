#pragma once

namespace cc {

class Component;
class GameObject;
class World;

// A part of the engine that runs inside the frame loop (physics, tweens,
// audio). Created on first use with World::system<T>() and kept for the
// world's life; called in creation order.
class Subsystem {
 public:
  explicit Subsystem(World& world) : world_(world) {}
  virtual ~Subsystem() = default;
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;

  // Once per physics step, after the components' fixedUpdate.
  virtual void fixedStep(double /*stepSeconds*/) {}
  // Once per frame, after timers and routines, before lateUpdate.
  virtual void frameUpdate() {}
  // An object is being destroyed (it and its children are already marked).
  virtual void objectDestroyed(GameObject& /*object*/) {}
  // A component is being destroyed, alone or with its object (after its
  // onDestroy).
  virtual void componentDestroyed(Component& /*component*/) {}

 protected:
  World& world() const { return world_; }

 private:
  World& world_;
};

}  // namespace cc
