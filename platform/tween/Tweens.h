#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace cc {

enum class TweenSpace { World, Local };

// The screens' animations: moves, rotations, scales, punches and fades over
// a number of seconds, advanced once per frame (World::system<Tweens>(), in
// the subsystems' frame phase).
//
// Rules:
// - A tween begins after its delay and takes its start value then from the
//   object as it is, except the "from" tweens (rotateLocal, scaleFrom), which
//   put the object at their start value at once, so that an entrance doesn't
//   show the final pose during its delay.
// - One tween per kind of value and target: a new move, rotation, scale (also
//   a punch) of an object, or fade of an image or group, replaces the one
//   running there (which stops where it is, without its completion callback).
// - The end value is set exactly when the time is up.
// - A tween whose object (or image, or group) is destroyed ends silently.
// - Tweens keep running on inactive objects.
// - A tween started during a frame's updates stands at its start in that
//   frame and moves from the next frame on.
class Tweens : public Subsystem {
 public:
  explicit Tweens(World& world) : Subsystem(world) {}

  TweenHandle move(GameObject& object, const glm::vec3& to, double seconds,
                   TweenSpace space = TweenSpace::World);
  // Turns the object to `fromEuler` (local, degrees) at once and then to
  // `toEuler`, the shorter way round on each axis, overshooting with the
  // easing: a button swinging in from -90 degrees about its x axis.
  TweenHandle rotateLocal(GameObject& object, const glm::vec3& fromEuler, const glm::vec3& toEuler,
                          double seconds);
  TweenHandle scaleTo(GameObject& object, const glm::vec3& to, double seconds);
  // Sets the local scale to `from` at once and grows it back to the scale the
  // object has now.
  TweenHandle scaleFrom(GameObject& object, const glm::vec3& from, double seconds);
  // A short elastic swell of the local scale by up to `amount` that settles
  // back exactly. A punch that replaces a running punch settles back to that
  // punch's rest scale, so a button tapped quickly twice keeps its size.
  TweenHandle punchScale(GameObject& object, const glm::vec3& amount, double seconds);
  TweenHandle fadeImage(Image& image, float toAlpha, double seconds);
  TweenHandle fadeGroup(CanvasGroup& group, float toAlpha, double seconds);

  // Any tween waiting or running on the object, or on an image or group of it.
  bool isTweening(const GameObject& object) const;
  // Stops them where they are, without completion callbacks.
  void cancel(const GameObject& object);
  size_t activeCount() const;

  void frameUpdate() override;

 private:
  friend class TweenHandle;

  enum class Kind { MoveWorld, MoveLocal, RotateLocal, ScaleTo, ScaleFrom, Punch, Fade };
  enum class Channel { Position, Rotation, Scale, ImageAlpha, GroupAlpha };

  struct Tween {
    uint64_t id = 0;
    Kind kind = Kind::MoveWorld;
    Channel channel = Channel::Position;
    Ref<GameObject> object;
    Ref<Image> image;
    Ref<CanvasGroup> group;
    // Positions, Euler angles, scales, or alphas in x. For a punch: `from` is
    // the scale it starts at, `to` the rest scale, `amount` the swell.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 amount{0.0f};
    bool restKnown = false;
    double seconds = 0.0;
    double delay = 0.0;
    Ease curve = Ease::Linear;
    TweenClock clock = TweenClock::Game;
    double createdGameTime = 0.0;
    double createdRealTime = 0.0;
    bool begun = false;
    bool finished = false;
    std::function<void()> onComplete;
  };

  // Replaces the tween running on the same channel and target.
  Tween& add(Kind kind, Channel channel, GameObject& object, const void* target, double seconds);
  // Stops the tween running on the same channel and target; returns the rest
  // scale of a replaced punch that knows it.
  std::optional<glm::vec3> replaceRunning(Channel channel, const void* target);
  Tween* findActive(uint64_t id);
  const Tween* findActive(uint64_t id) const;
  TweenHandle handleOf(const Tween& tween) { return TweenHandle(this, tween.id); }

  static const void* targetOf(const Tween& tween);
  static bool targetAlive(const Tween& tween);
  double secondsSinceCreated(const Tween& tween) const;
  static void begin(Tween& tween);
  static void apply(Tween& tween, float blend);
  static void applyEnd(Tween& tween);
  // Advances one tween; returns its completion callback when it just ended.
  std::function<void()> step(Tween& tween);

  std::vector<Tween> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace cc
