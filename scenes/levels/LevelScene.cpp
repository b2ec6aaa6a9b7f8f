#include "scenes/levels/LevelScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/CartCollisionCheck.h"
#include "level/CartFreezer.h"
#include "level/CartJointCheck.h"
#include "level/CartPhysicChanger.h"
#include "level/CartTriggerCheck.h"
#include "level/GameManager.h"
#include "level/WreckDebris.h"
#include "level/WreckEffects.h"
#include "menus/CurrentCoasterCart.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Ground.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrackRenderer.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSupports.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Slider.h"
#include "ride/AllSounds.h"
#include "ride/AudioPitch.h"
#include "ride/BystanderStroll.h"
#include "ride/Characters.h"
#include "ride/RideTelemetry.h"
#include "ride/SmoothFollow.h"
#include "ride/SoundController.h"
#include "ride/SpeedControl.h"
#include "ride/StartUpCamera.h"
#include "scenes/levels/LevelParts.h"
#include "scenes/menus/MenuScenes.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// ---------------------------------------------------------------- sizes

// A car's body as the physics sees it: a box on the rails, a little shorter
// than the gap between car centres, so coupled cars never touch.
const glm::vec3 kCarBox{1.7f, 1.0f, 3.2f};
const glm::vec3 kCarBoxCentre{0.0f, 0.75f, 0.0f};

// The lead car's seats, front row then back row (see addCoasterModel).
const glm::vec3 kSeats[] = {
    {-0.35f, 1.1f, 0.6f}, {0.35f, 1.1f, 0.6f}, {-0.35f, 1.1f, -0.7f}, {0.35f, 1.1f, -0.7f}};
const glm::vec3 kSeatBox{0.5f, 0.5f, 0.5f};
// How high a seated rider settles in the car with seats.
constexpr float kSeatedHeight = 1.0f;

// Passengers: a person-sized capsule standing on its feet.
constexpr float kPersonHeight = 1.7f;
constexpr float kPersonRadius = 0.3f;

// Stations: the platform stands this far from the rails' centre, this high
// above them.
constexpr float kPlatformOffset = 3.2f;
constexpr float kPlatformHeight = 0.4f;
constexpr float kStationVolumeWidth = 4.0f;
constexpr float kStationVolumeHeight = 4.0f;
// Where along the station volume the passengers wait.
constexpr float kWaitingAhead = 10.0f;
// A landing catches what falls within this height of the ground.
constexpr float kLandingHeight = 5.0f;

// Where the chase camera's pivot and the driver's seat camera ride.
const glm::vec3 kPivot{0.0f, 1.5f, 0.5f};
const glm::vec3 kDriverSeat{0.0f, 1.9f, 0.5f};
// The chase camera keeps clear behind a three-car train and high enough to
// look over it, so the rails ahead fill the upper screen and the rear seats
// stay out of the middle.
constexpr float kChaseDistance = 16.0f;
constexpr float kChaseHeight = 5.5f;

const glm::vec3 kOtherCartRails{0.95f, 0.72f, 0.1f};
const glm::vec3 kWaitingTrainRails{0.2f, 0.45f, 0.9f};
const glm::vec3 kSceneryRails{0.45f, 0.45f, 0.48f};

// Ride sounds: name and length in seconds; AllSounds plays them by index.
struct ClipData {
  const char* name;
  double seconds;
};
constexpr ClipData kRideClips[] = {
    {"climbChain", 3.0}, {"rideIdle", 2.5}, {"dropWhoosh", 2.5}, {"crash", 2.0}};
constexpr ClipData kStationClip{"stationAmbience", 24.0};
constexpr ClipData kStartClip{"rideStartBell", 2.0};
constexpr ClipData kRumbleClip{"rideRumbleLoop", 8.0};
// A wreck striking the ground (see WreckEffects).
constexpr ClipData kImpactClip{"impact", 1.5};

glm::quat headingRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void reportPlanErrors(LevelBuild& build) {
  for (const std::string& mistake : build.plan.errors()) {
    build.world.log().error(scenenames::level(build.level.number) + ": " + mistake);
  }
}

// ---------------------------------------------------------------- tracks

void addRailLook(GameObject& object, const glm::vec3& colour) {
  auto* look = object.addComponent<TrackRenderer>();
  look->railColor = colour;
}

void addPieces(LevelBuild& build) {
  for (const PlannedPiece& planned : build.plan.pieces()) {
    if (planned.role == CourseRole::Scenery) continue;
    GameObject& object = build.world.createObject(planned.data.name);
    const TrackStart& start = planned.geometry.start();
    object.transform().setPosition(start.position);
    object.transform().setRotation(headingRotation(start.headingDegrees));
    auto* piece = object.addComponent<TrackPiece>();
    piece->setShape(planned.data.shape);
    piece->accelerationTargetSpeed = planned.data.drive.accelerationTarget;
    piece->accelerationForce = planned.data.drive.accelerationForce;
    piece->brakeTargetSpeed = planned.data.drive.brakeTarget;
    piece->brakeForce = planned.data.drive.brakeForce;
    if (planned.role == CourseRole::OtherCart) addRailLook(object, kOtherCartRails);
    if (planned.role == CourseRole::WaitingTrain) addRailLook(object, kWaitingTrainRails);
    build.pieces.emplace(planned.data.name, piece);
  }
  for (const PlannedPiece& planned : build.plan.pieces()) {
    if (planned.role == CourseRole::Scenery || planned.next.empty()) continue;
    build.piece(planned.data.name)->nextPiece = build.piece(planned.next);
  }
}

// Scenery track is drawn along its planned rails and carries nothing.
void addSceneryTracks(LevelBuild& build) {
  constexpr float kStep = 1.0f;
  for (size_t i = 0; i < build.level.sceneryTracks.size(); ++i) {
    std::vector<RailPoint> path;
    for (const PlannedPiece* planned :
         build.plan.course(CourseRole::Scenery, static_cast<int>(i))) {
      const float length = planned->geometry.length();
      for (float d = path.empty() ? 0.0f : kStep; d < length + kStep * 0.5f; d += kStep) {
        const TrackPose pose = planned->geometry.poseAt(std::min(d, length));
        path.push_back({pose.position, pose.up, pose.right});
      }
    }
    GameObject& object = build.world.createObject("SceneryTrack" + std::to_string(i + 1));
    auto* look = object.addComponent<TrackRenderer>();
    look->railColor = kSceneryRails;
    look->supports = build.level.sceneryTracks[i].supports;
    look->setPath(std::move(path));
  }
}

void addSwitch(LevelBuild& build) {
  const auto& points = build.level.trackSwitch;
  if (!points) return;
  GameObject& object = build.world.createObject(names::kSwitch);
  auto* trackSwitch = object.addComponent<TrackSwitch>();
  TrackPiece* switched = build.piece(points->piece);
  trackSwitch->piece = switched;
  for (const std::string& position : points->positions) {
    trackSwitch->positions.emplace_back(build.piece(position));
  }
  trackSwitch->desiredPosition = points->startPosition;
  // Linked at once, so that the course the speed control walks is right from
  // the first frame.
  if (switched && points->startPosition >= 0 &&
      points->startPosition < static_cast<int>(points->positions.size())) {
    switched->nextPiece =
        build.piece(points->positions[static_cast<size_t>(points->startPosition)]);
  }
  build.trackSwitch = trackSwitch;
}

// ---------------------------------------------------------------- cars

GameObject& addCarBody(World& world, std::string name, float mass) {
  GameObject& car = world.createObject(std::move(name));
  auto* body = car.addComponent<Rigidbody>();
  body->mass = mass;
  auto* box = car.addComponent<BoxCollider>();
  box->size = kCarBox;
  box->center = kCarBoxCentre;
  return car;
}

RailCart& putOnRails(GameObject& car, TrackPiece* piece, float distance, float spacing) {
  auto* cart = car.addComponent<RailCart>();
  cart->startPiece = piece;
  cart->startDistance = distance;
  cart->spacing = spacing;
  return *cart;
}

void couple(GameObject& car, GameObject& carInFront) {
  auto* coupling = car.addComponent<ConfigurableJoint>();
  coupling->connectedBody = carInFront.getComponent<Rigidbody>();
}

// The seats are trigger volumes with bodies of their own: a collider without
// one would belong to the car's body and tell the car about every volume the
// seat passes through.
void addSeats(LevelBuild& build, GameObject& car) {
  for (int i = 0; i < 4; ++i) {
    GameObject& seat = build.world.createObject(names::seat(i + 1), &car);
    seat.transform().setLocalPosition(kSeats[i]);
    auto* body = seat.addComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* box = seat.addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = kSeatBox;
    build.seats.push_back(&seat);
  }
}

void addCarModels(World& world, GameObject& car) {
  auto* display = car.addComponent<CurrentCoasterCart>();
  display->allCoasters = addCoasterModels(world, &car);
}

// Sparks, dust and the thud of a wreck; each car scatters its particles its
// own way.
void addWreckEffects(GameObject& car, int number) {
  car.addComponent<ParticleEmitter>()->setSeed(static_cast<uint64_t>(number));
  car.addComponent<WreckEffects>();
}

// What breaks off the car in a crash, in the colours of each of its models.
void addWreckDebris(GameObject& car) {
  auto* debris = car.addComponent<WreckDebris>();
  for (const CoasterCar& model : kCoasterCars) {
    debris->bodyColors.push_back(parseHexColor(model.bodyColour).value_or(glm::vec3(0.8f)));
    debris->trimColors.push_back(parseHexColor(model.trimColour).value_or(glm::vec3(0.9f)));
  }
}

void addTrain(LevelBuild& build) {
  const LevelData& level = build.level;
  TrackPiece* first = build.piece(level.course.firstPiece());
  GameObject* inFront = nullptr;
  // There is always a lead car: everything the ride watches rides in it.
  const int cars = std::max(level.cars, 1);
  for (int number = 1; number <= cars; ++number) {
    GameObject& car = addCarBody(build.world, names::car(number), kCarMass);
    build.train.push_back(
        &putOnRails(car, number == 1 ? first : nullptr, level.startDistance, level.carSpacing));
    addCarModels(build.world, car);
    if (inFront) {
      couple(car, *inFront);
      car.addComponent<CartJointCheck>();
    } else {
      car.addComponent<CartTriggerCheck>();
      build.leadCar = &car;
    }
    car.addComponent<CartCollisionCheck>();
    addWreckEffects(car, number);
    addWreckDebris(car);
    inFront = &car;
  }
  GameObject& lead = *build.leadCar;
  addSeats(build, lead);
  build.pivot = &build.world.createObject("CameraPivot", &lead);
  build.pivot->transform().setLocalPosition(kPivot);
}

void addOtherCart(LevelBuild& build) {
  const auto& other = build.level.otherCart;
  if (!other) return;
  GameObject& cart = addCarBody(build.world, names::kOtherCart, kCarMass);
  TrackPiece* first = build.piece(other->course.firstPiece());
  RailCart& rails = putOnRails(cart, first, other->startDistance, build.level.carSpacing);
  // Put on its rails now: it wakes in the middle of a physics step, and must
  // stand on them (not at the origin, where the train that woke it may be)
  // from that step on.
  if (first) rails.putOnPieceAt(*first, other->startDistance);
  addOtherCartLook(build.world, cart);
  build.otherCart = &cart;
}

// Deactivated last, once everything that refers to it is made.
void putOtherCartToSleep(LevelBuild& build) {
  if (build.otherCart) build.otherCart->setActive(false);
}

void addWaitingTrain(LevelBuild& build) {
  const auto& waiting = build.level.waitingTrain;
  if (!waiting) return;
  auto* freezer = build.world.createObject(names::kFreezer).addComponent<CartFreezer>();
  GameObject* inFront = nullptr;
  for (int number = 1; number <= waiting->cars; ++number) {
    GameObject& car = addCarBody(build.world, "ParkTrainCar" + std::to_string(number), kCarMass);
    RailCart& cart =
        putOnRails(car, number == 1 ? build.piece(waiting->course.firstPiece()) : nullptr,
                   waiting->startDistance, build.level.carSpacing);
    if (inFront) couple(car, *inFront);
    addWaitingCarLook(build.world, car, number);
    freezer->cartsToFreeze.emplace_back(&cart);
    inFront = &car;
  }
  if (!build.train.empty()) freezer->unlockCar = build.train.front();
  freezer->unlockPoint = build.piece(waiting->releasePiece);
}

// ---------------------------------------------------------------- volumes

// A trigger volume across the rails: `length` along them from `distance`.
GameObject& addVolume(LevelBuild& build, const std::string& name, const std::string& piece,
                      float distance, const glm::vec3& size) {
  GameObject& volume = build.world.createObject(name);
  const float from = build.plan.distanceOn(piece, distance).value_or(0.0f);
  if (const std::optional<TrackPose> pose = build.plan.poseAt(piece, from + 0.5f * size.z)) {
    volume.transform().setPosition(pose->position);
    volume.transform().setRotation(pose->rotation());
  }
  auto* box = volume.addComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = {0.0f, 0.5f * size.y, 0.0f};
  return volume;
}

void addTriggers(LevelBuild& build) {
  for (const TriggerData& data : build.level.triggers) {
    GameObject& volume = addVolume(build, data.name, data.piece, data.distance,
                                   {data.width, data.height, data.length});
    if (data.name == triggers::kCouplingChanger) {
      volume.addComponent<CartPhysicChanger>()->breakTorque = data.breakTorque;
    }
  }
}

// Someone standing on a platform: waiting passengers are tagged for the
// boarding, bystanders stroll up and down the platform.
GameObject& addPerson(World& world, const std::string& name, const glm::vec3& at, float heading) {
  GameObject& figure = world.createObject(name);
  figure.transform().setPosition(at);
  figure.transform().setRotation(headingRotation(heading));
  auto* body = figure.addComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = figure.addComponent<CapsuleCollider>();
  capsule->radius = kPersonRadius;
  capsule->height = kPersonHeight;
  capsule->center = {0.0f, 0.5f * kPersonHeight, 0.0f};
  figure.addComponent<Animator>();
  return figure;
}

// They wait where the lead car comes to rest from a brisk 65 km/h, so that
// they are seated well within the six seconds of the stop.
void addPassengers(LevelBuild& build, const StationData& stop) {
  const float from = build.plan.distanceOn(stop.piece, stop.distance).value_or(0.0f);
  const std::optional<TrackPose> spot = build.plan.poseAt(stop.piece, from + kWaitingAhead);
  if (!spot) return;
  const TrackPose& waitingSpot = *spot;
  const float platformSide = static_cast<float>(stop.side);
  const float facing = glm::degrees(
      std::atan2(-platformSide * waitingSpot.right.x, -platformSide * waitingSpot.right.z));
  const float spread = 1.3f;
  const float firstAt = -0.5f * spread * static_cast<float>(stop.passengers.size() - 1);
  for (size_t i = 0; i < stop.passengers.size(); ++i) {
    const PassengerData& data = stop.passengers[i];
    const glm::vec3 at = waitingSpot.position +
                         waitingSpot.right * (platformSide * (kPlatformOffset + 0.4f)) +
                         waitingSpot.forward * (firstAt + spread * static_cast<float>(i)) +
                         glm::vec3(0.0f, kPlatformHeight, 0.0f);
    GameObject& figure = addPerson(build.world, data.name, at, facing);
    figure.setTag(tags::kStationCharacters);
    auto* person = figure.addComponent<Characters>();
    person->isStationCharacter = true;
    person->speed = data.walkSpeed;
    person->currentCart = names::kLeadCar;
    person->currentYpos = kSeatedHeight;
    const int seat = std::clamp(data.seat, 0, 3);
    person->currentTargetPos = names::seat(seat + 1);
    person->target = build.seats[static_cast<size_t>(seat)];
  }
}

// Two people out for a stroll, each up and down a lane of its own along the
// platform ahead of the waiting passengers (who wait, and board, behind the
// platform's middle): clear of the benches, the posts and the edge, and of
// every passenger's way into the car.
struct StrollLane {
  float fromPlatformCentre;  // across the platform, towards the track < 0
  float start;               // along it, from the station's middle
  float end;
};
constexpr std::array<StrollLane, 2> kStrollLanes{{{0.0f, 1.0f, 14.0f}, {-0.6f, 13.0f, 0.5f}}};
constexpr float kStrollStartsAt = 0.35f;  // of the way along the lane

void addBystanders(LevelBuild& build, const StationData& stop, const TrackPose& middle,
                   int number) {
  const float platformSide = static_cast<float>(stop.side);
  const glm::vec3 lift(0.0f, kPlatformHeight, 0.0f);
  for (size_t i = 0; i < kStrollLanes.size(); ++i) {
    const StrollLane& lane = kStrollLanes[i];
    const glm::vec3 across =
        middle.right * (platformSide * (kPlatformOffset + lane.fromPlatformCentre));
    const glm::vec3 from = middle.position + across + middle.forward * lane.start + lift;
    const glm::vec3 to = middle.position + across + middle.forward * lane.end + lift;
    const glm::vec3 at = from + (to - from) * kStrollStartsAt;
    const float facing = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    GameObject& figure = addPerson(
        build.world, "Bystander" + std::to_string(number) + std::to_string(i + 1), at, facing);
    figure.addComponent<Characters>()->isStationCharacter = false;
    auto* stroll = figure.addComponent<BystanderStroll>();
    stroll->from = from;
    stroll->to = to;
  }
}

// Stations in ride order: the controller retires the first active "stop1"
// and "station1" after each stop, so the order of creation matters.
void addStations(LevelBuild& build) {
  int number = 0;
  for (const StationData& stop : build.level.stations) {
    ++number;
    GameObject& volume = addVolume(build, triggers::kStation, stop.piece, stop.distance,
                                   {kStationVolumeWidth, kStationVolumeHeight, stop.length});
    volume.setTag(tags::kStation);
    addStationLook(build, stop, number);
    const float from = build.plan.distanceOn(stop.piece, stop.distance).value_or(0.0f);
    const std::optional<TrackPose> middle =
        build.plan.poseAt(stop.piece, from + 0.5f * stop.length);
    if (!middle) continue;
    if (!stop.passengers.empty()) addPassengers(build, stop);
    addBystanders(build, stop, *middle, number);
  }
}

// Made after the real stations: the controller retires the first active
// "station1" after each stop, and these must never be the first.
void addLandings(LevelBuild& build) {
  for (const LandingData& landing : build.level.landings) {
    const std::optional<TrackPose> from = build.plan.poseAt(landing.piece, landing.distance);
    if (!from) continue;
    const glm::vec3 ahead = glm::normalize(glm::vec3(from->forward.x, 0.0f, from->forward.z));
    GameObject& volume = build.world.createObject(triggers::kStation);
    volume.setTag(tags::kStation);
    glm::vec3 centre = from->position + ahead * (0.5f * landing.length);
    centre.y = 0.0f;
    volume.transform().setPosition(centre);
    volume.transform().setRotation(headingRotation(glm::degrees(std::atan2(ahead.x, ahead.z))));
    auto* box = volume.addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {landing.width, kLandingHeight, landing.length};
    box->center = {0.0f, 0.5f * kLandingHeight, 0.0f};
  }
}

void addParking(LevelBuild& build) {
  const ParkingData& park = build.level.parking;
  addVolume(build, triggers::kPark, park.piece, park.distance,
            {kStationVolumeWidth, kStationVolumeHeight, park.length});
  addParkingLook(build);
}

// ---------------------------------------------------------------- controller

void addController(LevelBuild& build) {
  GameObject& holder = build.world.createObject("GameManager");
  auto* gm = holder.addComponent<GameManager>();
  gm->currentLevel = build.level.number;
  build.controller = gm;
}

void addCameras(LevelBuild& build) {
  GameObject& flightStart = build.world.createObject("CamFlightStart");
  flightStart.transform().setPosition(build.plan.fromStartFrame(build.level.camera.flightStart));
  GameObject& flightEnd = build.world.createObject("CamFlightEnd", build.leadCar);
  flightEnd.transform().setLocalPosition(build.level.camera.flightEnd);

  GameObject& main = build.world.createObject("Main Camera");
  main.setTag(tags::kMainCamera);
  main.transform().setPosition(flightStart.transform().position());
  auto* lens = main.addComponent<Camera>();
  lens->farClip = 1500.0f;
  lens->clearColor = glm::vec4(build.level.look.skyHorizonColor, 1.0f);
  auto* chase = main.addComponent<SmoothFollow>();
  chase->target = build.pivot;
  chase->distance = kChaseDistance;
  chase->height = kChaseHeight;
  auto* flight = main.addComponent<StartUpCamera>();
  flight->fromPos = &flightStart;
  flight->toPos = &flightEnd;
  flight->target = build.pivot;

  GameObject& driver = build.world.createObject("Driver Camera", build.leadCar);
  driver.setTag(tags::kDriverCamera);
  driver.transform().setLocalPosition(kDriverSeat);
  auto* driverLens = driver.addComponent<Camera>();
  driverLens->fieldOfView = 70.0f;
  driverLens->nearClip = 0.1f;
  driverLens->farClip = 1500.0f;
  driverLens->setEnabled(false);
}

void addSpeedControl(LevelBuild& build) {
  auto* control = build.world.createObject(names::kControl).addComponent<SpeedControl>();
  control->courses.push_back({build.speedSlider, 0.0f, build.piece(names::kMainTrack)});
  control->tSwitcher = build.trackSwitch;
}

// ---------------------------------------------------------------- sound

ClipPtr clip(World& world, const ClipData& data) {
  AudioLibrary& clips = world.system<Audio>().library();
  if (!clips.contains(data.name)) clips.add(data.name, data.seconds);
  return clips.loadClip(data.name);
}

AudioSource* addSource(World& world, GameObject& holder, const ClipData& data, bool playOnAwake,
                       bool loop, float volume) {
  auto* source = holder.addComponent<AudioSource>();
  source->setClip(clip(world, data));
  source->setPlayOnAwake(playOnAwake);
  source->setLoop(loop);
  source->setVolume(volume);
  return source;
}

void addSounds(LevelBuild& build) {
  World& world = build.world;
  GameObject& effects = world.createObject("AllSounds");
  auto* all = effects.addComponent<AllSounds>();
  for (const ClipData& data : kRideClips) {
    GameObject& holder = world.createObject(data.name, &effects);
    all->allSounds.emplace_back(addSource(world, holder, data, false, false, 0.9f));
  }

  GameObject& sound = world.createObject("SoundController");
  auto* controller = sound.addComponent<SoundController>();
  GameObject& ambience = world.createObject("StationSound", &sound);
  controller->StartingStationSound = addSource(world, ambience, kStationClip, false, true, 0.6f);
  // Both sound as soon as the controller wakes their objects.
  GameObject& start = world.createObject("RideStartSound", &sound);
  start.setActive(false);
  controller->RcStartSound = addSource(world, start, kStartClip, true, false, 0.9f);
  GameObject& rumble = world.createObject("RideRumble", &sound);
  rumble.setActive(false);
  addSource(world, rumble, kRumbleClip, true, true, 0.0f);
  // The rumble grows louder with the speed the player sets.
  rumble.addComponent<AudioPitch>();
  controller->BgSoundObj = &rumble;
  controller->VertSlider = build.speedSlider;
  clip(world, kImpactClip);
}

}  // namespace

TrackPiece* LevelBuild::piece(std::string_view name) const {
  const auto found = pieces.find(name);
  return found == pieces.end() ? nullptr : found->second;
}

void buildLevelScene(World& world, const LevelData& level) {
  const LevelPlan plan(level);
  LevelBuild build(world, plan.level(), plan);
  reportPlanErrors(build);
  addEnvironment(build);
  GameObject& ground = world.createObject("Ground");
  ground.addComponent<Ground>();
  // The columns under the track stand on the ground; only wrecks meet them.
  ground.addComponent<TrackSupports>();

  addPieces(build);
  addSceneryTracks(build);
  addSwitch(build);
  addTrain(build);
  addOtherCart(build);
  addWaitingTrain(build);

  addTriggers(build);
  addTrackSigns(build);
  addStations(build);
  addLandings(build);
  addParking(build);
  addProps(build);

  addController(build);
  addCameras(build);
  addCanvas(build);
  addHelpPopUp(build);
  addSpeedControl(build);
  addSounds(build);

  GameManager& gm = *build.controller;
  gm.AiCart = build.otherCart;
  putOtherCartToSleep(build);
  // Last on the lead car, so that it reads each step after the ride's own.
  build.leadCar->addComponent<RideTelemetry>();
}

}  // namespace cc
