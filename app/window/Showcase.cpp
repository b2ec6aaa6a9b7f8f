/*
 * Registers a scene that is built wholly in code. The builder lays the track first, because the
 * train needs a piece to start on, and creates the crowd component before the station and the
 * train, which fill its two lists with animators. The train's last car becomes the camera's
 * target. From then on the two components defined here work on their own each frame: the crowd
 * picks new animations in update, and the camera moves in lateUpdate.
 */
#include "app/window/Showcase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Environment.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackBuilder.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenes/menus/MenuScenes.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr float kCarMass = 400.0f;
// Shared by the track's speed settings and the cars, so changing it here keeps the two in step.
constexpr float kCruise = 38.0f;  // km/h
constexpr int kCars = 3;
constexpr float kTrackHeight = 0.7f;

// Follows the lead car from behind and above, easing after it.
class ShowcaseCamera : public Component {
  CC_COMPONENT(ShowcaseCamera)
 public:
  Ref<GameObject> target;
  float distance = 10.0f;
  float height = 5.0f;

  // With no target, or once the target is gone, the camera stays where it is.
  void lateUpdate() override {
    const GameObject* car = target.get();
    if (!car) return;
    const Transform& followed = car->transform();
    // Only the car's level heading counts, so the camera doesn't dip or rise behind it on the
    // hills. A car pointing straight up or down has no level heading, and normalizing a zero
    // vector would give NaN, hence the fixed direction instead.
    glm::vec3 behind = followed.forward();
    behind.y = 0.0f;
    behind = glm::length(behind) > 1e-3f ? glm::normalize(behind) : axis::forward;
    const glm::vec3 wanted = followed.position() - behind * distance + axis::up * height;
    // The share of the remaining way covered this frame, made to depend on time and not on frame
    // rate. At 1/60 s it is about 0.049; two such frames leave e^-0.1 of the way, just as a single
    // 1/30 s frame does.
    const float ease = 1.0f - std::exp(-3.0f * static_cast<float>(world().time().deltaTime()));
    // The first update jumps straight to the wanted place; easing there would sweep the camera
    // across the scene at the start.
    const glm::vec3 now = placed_ ? glm::mix(transform().position(), wanted, ease) : wanted;
    placed_ = true;
    transform().setPosition(now);
    transform().lookAt(followed.position() + axis::up * 1.2f);
  }

 private:
  bool placed_ = false;
};

// Keeps the people on the platform and in the cars busy: each changes what
// it does every few seconds.
class ShowcaseCrowd : public Component {
  CC_COMPONENT(ShowcaseCrowd)
 public:
  std::vector<Ref<Animator>> waiting;
  std::vector<Ref<Animator>> riding;

  void update() override {
    const double now = world().time().time();
    // Time cut into steps of 2.5 s: at 6.0 s the beat is 2. Triggers are set only when the beat
    // changes, not on every frame.
    const int beat = static_cast<int>(now / 2.5);
    if (beat == lastBeat_) return;
    lastBeat_ = beat;
    static constexpr std::array<const char*, 4> kWaiting{"idle", "idle2", "idle3", "walking"};
    static constexpr std::array<const char*, 2> kRiding{"excited1", "excited2"};
    for (size_t i = 0; i < waiting.size(); ++i) {
      // Adding the index puts neighbours at different places in the list: on beat 2, person 3 gets
      // entry 5 % 4 = 1, "idle2". Animators that no longer exist are skipped.
      if (Animator* a = waiting[i].get()) a->SetTrigger(kWaiting[(i + beat) % kWaiting.size()]);
    }
    for (size_t i = 0; i < riding.size(); ++i) {
      if (Animator* a = riding[i].get()) a->SetTrigger(kRiding[(i + beat) % kRiding.size()]);
    }
  }

 private:
  // No real beat is -1, so the first update sets everyone going at once.
  int lastBeat_ = -1;
};

// The position is relative to the parent when there is one. The renderer is returned so that a
// caller can set more on it, as the sign does with its glow.
ShapeRenderer& shape(World& world, std::string name, PrimitiveShape kind, const glm::vec3& at,
                     const glm::vec3& size, const glm::vec3& color, GameObject* parent = nullptr) {
  GameObject& object = world.createObject(std::move(name), parent);
  object.transform().setLocalPosition(at);
  auto* renderer = object.addComponent<ShapeRenderer>();
  renderer->setShape(kind);
  renderer->size = size;
  renderer->color = color;
  return *renderer;
}

// Heading is in degrees about the vertical axis, and position, heading and scale are all relative
// to the parent, if given.
Animator& person(World& world, std::string name, const glm::vec3& at, float heading,
                 GameObject* parent = nullptr, float scale = 1.0f) {
  GameObject& object = world.createObject(std::move(name), parent);
  object.transform().setLocalPosition(at);
  object.transform().setLocalEulerAngles({0.0f, heading, 0.0f});
  object.transform().setLocalScale(glm::vec3(scale));
  return *object.addComponent<Animator>();
}

std::vector<TrackPiece*> layCircuit(World& world) {
  // Raised on its ties above the grass, level with the platform's edge.
  TrackBuilder track(world, {0.0f, kTrackHeight, 0.0f}, 0.0f);
  // The four quarter turns add up to 360 degrees, and the drop of 14 undoes the climb of 14, so
  // the track is back at its first heading and height when closeLoop is called. A change to one
  // hill or turn needs a matching change to another.
  track.straight(names::kMainTrack, 30.0f);
  track.climb("LiftHill", 40.0f, 14.0f);
  TrackShape turn = TrackShape::curve(18.0f, 90.0f);
  turn.endBankDegrees = 24.0f;
  track.add("TopTurnIn", turn);
  // Each turn is two pieces, one banking in and one banking out. The second must start at the bank
  // the first ended with, or the rails would jump at the joint.
  turn.startBankDegrees = 24.0f;
  turn.endBankDegrees = 0.0f;
  track.add("TopTurnOut", turn);
  track.climb("BigDrop", 45.0f, -14.0f);
  track.straight("BackStraight", 25.0f);
  // Made anew, because the old shape still starts at 24 degrees of bank and this turn follows a
  // straight.
  turn = TrackShape::curve(18.0f, 90.0f);
  turn.endBankDegrees = 18.0f;
  track.add("HomeTurnIn", turn);
  turn.startBankDegrees = 18.0f;
  turn.endBankDegrees = 0.0f;
  track.add("HomeTurnOut", turn);
  track.closeLoop();
  track.setSpeeds(kCruise, 9000.0f, 70.0f, 9000.0f);
  return track.pieces();
}

void addStation(World& world, std::vector<Ref<Animator>>& waiting) {
  const glm::vec3 concrete{0.78f, 0.76f, 0.72f};
  const glm::vec3 roof{0.85f, 0.22f, 0.18f};
  // Shapes are placed by their centre: 0.9 high and centred at 0.45, the platform's top is at 0.9,
  // where the people stand and the pillars begin. Raising it means moving those too.
  shape(world, "Platform", PrimitiveShape::Box, {-3.4f, 0.45f, 15.0f}, {3.6f, 0.9f, 24.0f},
        concrete);
  shape(world, "PlatformEdge", PrimitiveShape::Box, {-1.65f, 0.91f, 15.0f}, {0.18f, 0.04f, 24.0f},
        {0.98f, 0.82f, 0.1f});
  for (int i = 0; i < 4; ++i) {
    // Pillars at 5, 11.5, 18 and 24.5, within the platform's stretch from 3 to 27.
    const float z = 5.0f + 6.5f * static_cast<float>(i);
    shape(world, "Pillar" + std::to_string(i), PrimitiveShape::Cylinder, {-4.8f, 4.4f, z},
          {0.3f, 7.0f, 0.3f}, {0.95f, 0.95f, 0.95f});
  }
  // High enough for the chase camera to pass under.
  shape(world, "Roof", PrimitiveShape::Box, {-2.6f, 8.0f, 15.0f}, {5.8f, 0.25f, 25.0f}, roof);
  shape(world, "RoofTrim", PrimitiveShape::Box, {-2.6f, 7.82f, 15.0f}, {5.9f, 0.12f, 25.1f},
        {0.98f, 0.98f, 0.95f});
  auto& sign = shape(world, "Sign", PrimitiveShape::Box, {-4.9f, 3.9f, 15.0f}, {0.12f, 1.0f, 4.0f},
                     {0.15f, 0.35f, 0.75f});
  sign.emission = 0.2f;
  for (int i = 0; i < 6; ++i) {
    const float z = 8.0f + 2.6f * static_cast<float>(i);
    // The remainders break up the row: people stand alternately at x -3.0 and -3.5 and are turned
    // by 65, 90 or 115 degrees in rotation.
    Animator& waiter = person(world, "StationChar" + std::to_string(i),
                              {-3.0f - 0.5f * static_cast<float>(i % 2), 0.9f, z},
                              90.0f + 25.0f * static_cast<float>(i % 3 - 1));
    waiting.push_back(&waiter);
  }
  // A queue rail, and flowers by the entrance.
  shape(world, "QueueRail", PrimitiveShape::Box, {-5.1f, 1.4f, 15.0f}, {0.08f, 0.08f, 22.0f},
        {0.6f, 0.6f, 0.65f});
  for (int i = 0; i < 5; ++i) {
    shape(world, "Flowers" + std::to_string(i), PrimitiveShape::Sphere,
          {-7.0f, 0.3f, 6.0f + 4.5f * static_cast<float>(i)}, {1.2f, 0.7f, 1.2f},
          i % 2 ? glm::vec3(0.95f, 0.35f, 0.55f) : glm::vec3(0.98f, 0.8f, 0.2f));
  }
}

// Returns the last car, which the camera follows.
GameObject& addTrain(World& world, TrackPiece& start, std::vector<Ref<Animator>>& riding) {
  // Needs at least one car, since the result is dereferenced at the end.
  GameObject* last = nullptr;
  Rigidbody* ahead = nullptr;
  for (int i = 0; i < kCars; ++i) {
    GameObject& car = addCoasterModel(world, 2 + i);
    car.setName("Cart" + std::to_string(i + 1));
    auto* body = car.addComponent<Rigidbody>();
    body->mass = kCarMass;
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    auto* cart = car.addComponent<RailCart>();
    cart->spacing = 4.4f;
    cart->speed = kCruise;
    // Only the first car is given a place on the track. Each later one is joined to the body of
    // the car before it, so the cars have to be made from front to back.
    if (ahead) {
      car.addComponent<ConfigurableJoint>()->connectedBody = ahead;
    } else {
      cart->startPiece = &start;
      cart->startDistance = 18.0f;
    }
    ahead = body;
    last = &car;
    for (int seat = 0; seat < 4; ++seat) {
      // Seats 0 and 1 form the front row and 2 and 3 the back row, with even numbers at negative
      // x. The riders are children of the car, so these are places within it and they travel
      // along.
      const glm::vec3 at{seat % 2 ? 0.34f : -0.34f, 1.1f, seat < 2 ? 0.55f : -0.75f};
      riding.push_back(
          &person(world, car.name() + "Rider" + std::to_string(seat), at, 0.0f, &car, 0.78f));
    }
  }
  return *last;
}

void addHud(World& world) {
  // Positions are offsets from the anchor, so widgets at the right or top edge take negative ones
  // to stay on the screen.
  const auto widget = [&](std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                          int layer) -> GameObject& {
    GameObject& object = world.createObject(std::move(name));
    auto* rect = object.addComponent<UIRect>();
    rect->setAnchor(anchor);
    rect->setPosition(position);
    rect->setSize(size);
    rect->setLayer(layer);
    return object;
  };
  auto* lever = widget(names::kSlider, {1.0f, 0.5f}, {-90.0f, -40.0f}, {90.0f, 380.0f}, 10)
                    .addComponent<Slider>();
  lever->setDirection(SliderDirection::Vertical);
  lever->setValue(0.65f);
  auto* speed = widget("SpeedLabel", {1.0f, 0.5f}, {-90.0f, 180.0f}, {200.0f, 50.0f}, 10)
                    .addComponent<Text>();
  speed->setText("SPEED");
  speed->setFontSize(26);

  GameObject& pause = widget("PauseBtn", {1.0f, 1.0f}, {-70.0f, -60.0f}, {90.0f, 90.0f}, 10);
  pause.addComponent<Image>()->setPicture("button");
  pause.getComponent<Image>()->setColor({0.2f, 0.45f, 0.8f, 1.0f});
  pause.addComponent<Button>();
  // Same rectangle as the button but one layer higher, so the mark isn't hidden behind the
  // picture; the timer's text and panel are paired the same way.
  auto* pauseMark =
      widget("PauseMark", {1.0f, 1.0f}, {-70.0f, -60.0f}, {90.0f, 90.0f}, 11).addComponent<Text>();
  pauseMark->setText("II");
  pauseMark->setFontSize(40);

  GameObject& coin = widget("CoinIcon", {0.0f, 1.0f}, {60.0f, -55.0f}, {60.0f, 60.0f}, 10);
  coin.addComponent<Image>()->setPicture("coin");
  coin.getComponent<Image>()->setColor({1.0f, 0.8f, 0.15f, 1.0f});
  auto* coins =
      widget("CoinsTxt", {0.0f, 1.0f}, {170.0f, -55.0f}, {160.0f, 60.0f}, 10).addComponent<Text>();
  coins->setText("12500");
  coins->setFontSize(36);
  coins->setColor({1.0f, 0.8f, 0.15f, 1.0f});
  coins->setAlignment(TextAlignment::Left);

  GameObject& clock = widget("TimerBg", {0.5f, 1.0f}, {0.0f, -50.0f}, {220.0f, 70.0f}, 10);
  clock.addComponent<Image>()->setPicture("panel");
  clock.getComponent<Image>()->setColor({0.08f, 0.1f, 0.18f, 0.85f});
  auto* time =
      widget("TimerTxt", {0.5f, 1.0f}, {0.0f, -50.0f}, {220.0f, 70.0f}, 11).addComponent<Text>();
  time->setText("01:30");
  time->setFontSize(40);
}

void buildShowcase(World& world) {
  world.createObject("Environment").addComponent<Environment>();
  const std::vector<TrackPiece*> pieces = layCircuit(world);
  auto* crowd = world.createObject("Crowd").addComponent<ShowcaseCrowd>();
  addStation(world, crowd->waiting);
  // The front piece is the first one laid, the straight that runs beside the platform.
  GameObject& tail = addTrain(world, *pieces.front(), crowd->riding);

  GameObject& camera = world.createObject("Main Camera");
  camera.setTag(tags::kMainCamera);
  camera.addComponent<Camera>()->fieldOfView = 55.0f;
  // Holds only until the camera's first lateUpdate with a live target, which puts it behind the
  // train.
  camera.transform().setPosition({-14.0f, 7.0f, 2.0f});
  camera.addComponent<ShowcaseCamera>()->target = &tail;
  addHud(world);
}

}  // namespace

void addShowcaseScene(SceneRegistry& scenes) {
  registerClass<ShowcaseCamera>();
  registerClass<ShowcaseCrowd>();
  // The registry is given the builder function, not a finished scene. In a registry with no other
  // scenes this one has index 0, the index the window's showcase opens.
  scenes.add("Showcase", buildShowcase);
}

}  // namespace cc
