// Every level scene holds what the ride's components look up: the objects by
// their exact names and tags, with the components and references set.

#include <set>

#include "level/CanvasButtonEvents.h"
#include "level/CartCollisionCheck.h"
#include "level/CartFreezer.h"
#include "level/CartJointCheck.h"
#include "level/CartPhysicChanger.h"
#include "level/CartTriggerCheck.h"
#include "level/OnMouseDownBtn.h"
#include "level/Timer.h"
#include "menus/CurrentCoasterCart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/render/Environment.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ride/AllSounds.h"
#include "ride/AudioPitch.h"
#include "ride/Characters.h"
#include "ride/SmoothFollow.h"
#include "ride/SoundController.h"
#include "ride/SpeedControl.h"
#include "ride/StartUpCamera.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"
#include "tests/unit/scenes/levels/LevelWorld.h"

namespace cc::leveltest {
namespace {

// Climbs the parent chain from the object itself, so an object counts as riding in itself and a
// grandchild counts as much as a direct child. The checks below also use it as a plain ancestor
// test for the pause page and the help popup.
bool ridesIn(const GameObject& object, const GameObject& car) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o == &car) return true;
  }
  return false;
}

// Returns null both when the object has no collider and when its collider is solid, so a single
// EXPECT_TRUE on the result covers both conditions.
const Collider* triggerVolume(const GameObject& object) {
  const Collider* collider = object.getComponent<Collider>();
  return collider && collider->isTrigger ? collider : nullptr;
}

// After the opening shot.
void expectBuildsWithoutAnyMistakeOrSceneError(LevelWorld& run) {
  // The streamed message is evaluated only when the check fails, that is when the list has an
  // entry, so front() is never called on an empty list. The same holds for the run's errors below.
  EXPECT_TRUE(run.plan().errors().empty()) << run.plan().errors().front();
  // Mistakes in the plan are known without running. The extra second gives the components time to
  // report errors of their own before the run's list is read.
  run.run(1.0);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// Expects a scene whose opening has not been played: the hand hints must still be hidden, and in
// level 1 the opening switches the first one on.
void expectControllerKnowsItsLevelAndEveryObject(LevelWorld& run) {
  GameManager& gm = run.gm();
  EXPECT_EQ(gm.currentLevel, run.data().number);
  // The first entry spells out std::pair to settle the element type of the list; the other braces
  // convert to it. The list holds pointers to the references, so what is tested is the
  // controller's own fields, and the name identifies the one that is unset.
  for (const auto& [what, reference] : {std::pair{"handAnimation", &gm.handAnimation},
                                        {"handStopAnimation", &gm.handStopAnimation},
                                        {"trackSwitchHandAnim", &gm.trackSwitchHandAnim},
                                        {"pausePage", &gm.pausePage},
                                        {"aiHelpPopUp", &gm.aiHelpPopUp},
                                        {"HUD", &gm.HUD},
                                        {"timer", &gm.timer},
                                        {names::kOtherCart, &gm.AiCart}}) {
    EXPECT_TRUE(reference->get()) << what;
  }
  EXPECT_FALSE(gm.handAnimation.get()->activeSelf());
  EXPECT_FALSE(gm.handStopAnimation.get()->activeSelf());
  EXPECT_FALSE(gm.trackSwitchHandAnim.get()->activeSelf());
  // A closed popup is told by its position, not by being inactive: it is parked 11 units up and
  // moves to the origin when it opens, which the ride tests check from the other side.
  EXPECT_EQ(gm.aiHelpPopUp.get()->transform().position(), glm::vec3(0.0f, 11.0f, 0.0f));
  EXPECT_TRUE(gm.timer.get()->getComponent<Timer>());
  EXPECT_TRUE(gm.timer.get()->getComponent<Timer>()->timerTxt.get());
  GameObject& other = *gm.AiCart.get();
  EXPECT_EQ(other.name(), names::kOtherCart);
  // The other cart must exist from the start but stay inactive; in the level 5 ride it is active
  // by the time the help popup stops the clock.
  EXPECT_FALSE(other.activeSelf());
  EXPECT_TRUE(other.getComponent<RailCart>()->startPiece.get());
}

void expectCamerasFollowTheLeadCar(LevelWorld& run) {
  GameObject& lead = run.object(names::kLeadCar);
  GameObject* main = run.world().findWithTag(tags::kMainCamera);
  // A failed ASSERT leaves only this helper, so the pointer is not used below while the caller's
  // remaining checks still run. This is also why the helpers return void, which ASSERT requires.
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->getComponent<Camera>());
  auto* chase = main->getComponent<SmoothFollow>();
  auto* flight = main->getComponent<StartUpCamera>();
  ASSERT_TRUE(chase && flight);
  ASSERT_TRUE(chase->target.get());
  EXPECT_TRUE(ridesIn(*chase->target.get(), lead));
  EXPECT_TRUE(flight->fromPos.get() && flight->toPos.get() && flight->target.get());
  // The opening flight and the chase have to aim at the very same object, not merely at two
  // objects on the lead car.
  EXPECT_EQ(flight->target.get(), chase->target.get());

  GameObject* driver = run.world().findWithTag("driverCam");
  ASSERT_TRUE(driver);
  ASSERT_TRUE(driver->getComponent<Camera>());
  // Only the camera component is off; its object must still be found by tag, or the check above
  // would already have stopped here.
  EXPECT_FALSE(driver->getComponent<Camera>()->enabled());
  EXPECT_TRUE(ridesIn(*driver, lead));
}

void expectSpeedControlDrivesTheCourseFromTrackMain(LevelWorld& run) {
  auto& control = run.component<SpeedControl>(names::kControl);
  // Exactly one course is required, and stopping here keeps the two lookups of courses[0] from
  // reading an empty list.
  ASSERT_EQ(control.courses.size(), 1u);
  EXPECT_EQ(control.courses[0].track.get(), &run.piece(names::kMainTrack));
  EXPECT_EQ(control.courses[0].speedSlider.get(), &run.slider());
  EXPECT_EQ(run.slider().minValue(), 0.0f);
  // The ride tests depend on this range: at 60 frames per second the lever gives half its value as
  // speed, so 200 means 100, and the speed check's limit of 90 lies at 180.
  EXPECT_EQ(run.slider().maxValue(), 200.0f);
  EXPECT_EQ(run.slider().direction(), SliderDirection::Vertical);
  EXPECT_EQ(run.lead().startPiece.get(), &run.piece(names::kMainTrack));
  // Switch data, the control's reference and the HUD button must be present together or absent
  // together. The button is searched for among inactive objects too, so a merely hidden one in a
  // level without a switch fails the check.
  const bool hasSwitch = run.data().trackSwitch.has_value();
  EXPECT_EQ(control.tSwitcher.get() != nullptr, hasSwitch);
  EXPECT_EQ(run.world().findIncludingInactive(names::kSwitchButton) != nullptr, hasSwitch);
}

void expectHudButtonsAreBound(LevelWorld& run) {
  EXPECT_EQ(run.component<Button>("PauseBtn").listenerCount(), 1u);
  // The camera button switches the view and reports it.
  EXPECT_EQ(run.component<Button>("CameraBtn").listenerCount(), 2u);
  EXPECT_TRUE(run.object("Canvas").getComponent<CanvasButtonEvents>());
  // The button is looked up only when the level has a switch, since the other levels must not
  // contain it.
  if (run.data().trackSwitch) {
    EXPECT_EQ(run.component<Button>(names::kSwitchButton).listenerCount(), 1u);
  }
}

void expectOverlayButtonsActAtOnceOnATap(LevelWorld& run) {
  for (const char* name :
       {names::kClosePause, names::kPlay, "homeBtn", "retryBtn", names::kCloseHelp}) {
    GameObject& button = run.object(name);
    auto* press = button.getComponent<OnMouseDownBtn>();
    ASSERT_TRUE(press) << name;
    EXPECT_FALSE(press->EnablePress) << name;
    EXPECT_TRUE(button.getComponent<Collider>()) << name;
  }
  EXPECT_TRUE(ridesIn(run.object(names::kCloseHelp), run.object("aiHelpPopUp")));
  for (const char* name : {names::kClosePause, names::kPlay, "homeBtn", "retryBtn"}) {
    EXPECT_TRUE(ridesIn(run.object(name), run.object("pausePage"))) << name;
  }
}

// Checks the train as a chain in which the rear car of each pair owns the joint: car 3 connects to
// the body of car 2, and car 2 to that of car 1. The lead car has nothing ahead of it and so must
// have no joint. With fewer than two cars the loop does not run.
void expectTrainIsCoupledBehindCartOne(LevelWorld& run) {
  GameObject& lead = run.object(names::kLeadCar);
  EXPECT_TRUE(lead.getComponent<Rigidbody>());
  EXPECT_TRUE(lead.getComponent<Collider>());
  EXPECT_TRUE(lead.getComponent<CartTriggerCheck>());
  EXPECT_TRUE(lead.getComponent<CartCollisionCheck>());
  EXPECT_FALSE(lead.getComponent<ConfigurableJoint>());
  for (int number = 2; number <= run.data().cars; ++number) {
    GameObject& car = run.object(names::car(number));
    auto* coupling = car.getComponent<ConfigurableJoint>();
    ASSERT_TRUE(coupling) << car.name();
    EXPECT_EQ(coupling->connectedBody.get(),
              run.object(names::car(number - 1)).getComponent<Rigidbody>());
    EXPECT_TRUE(car.getComponent<CartJointCheck>());
    EXPECT_TRUE(car.getComponent<CartCollisionCheck>());
    EXPECT_TRUE(car.getComponent<RailCart>());
  }
}

void expectEveryCarShowsTheChosenCoaster(LevelWorld& run) {
  // Starts at 1, unlike the coupling loop, because the lead car has a display too.
  for (int number = 1; number <= run.data().cars; ++number) {
    auto* display = run.object(names::car(number)).getComponent<CurrentCoasterCart>();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->allCoasters.size(), 6u);
  }
}

void expectStationsAndParkingHaveTheirVolumesAndTags(LevelWorld& run) {
  const LevelData& level = run.data();
  const auto signs = run.world().findAllWithTag("stop1");
  const auto volumes = run.world().findAllWithTag(triggers::kStation);
  EXPECT_EQ(signs.size(), level.stations.size());
  // A landing adds a station volume but no stop sign, so the two counts differ in levels with
  // landings: two stations and one landing would give two signs and three volumes.
  EXPECT_EQ(volumes.size(), level.stations.size() + level.landings.size());
  for (GameObject* volume : volumes) {
    // The same constant serves as tag and as name, and both must be set: the tag alone would find
    // the volume here but leave its name unchecked.
    EXPECT_EQ(volume->name(), triggers::kStation);
    EXPECT_TRUE(triggerVolume(*volume));
  }
  GameObject& park = run.object(triggers::kPark);
  EXPECT_TRUE(triggerVolume(park));
}

void expectPassengersWaitForTheirSeatsInTheLeadCar(LevelWorld& run) {
  GameObject& lead = run.object(names::kLeadCar);
  const auto waiting = run.world().findAllWithTag(tags::kStationCharacters);
  const auto& stations = run.data().stations;
  // At the start only the first station's passengers may carry the waiting tag, so tagging those
  // of later stations as well breaks the count. A level without stations expects none, and the
  // empty test comes first because front() needs an entry.
  ASSERT_EQ(waiting.size(), stations.empty() ? 0u : stations.front().passengers.size());
  std::set<std::string> seats;
  for (GameObject* figure : waiting) {
    auto* person = figure->getComponent<Characters>();
    ASSERT_TRUE(person) << figure->name();
    EXPECT_TRUE(person->isStationCharacter);
    EXPECT_EQ(person->currentCart, names::kLeadCar);
    EXPECT_TRUE(figure->getComponent<Animator>());
    EXPECT_TRUE(figure->getComponent<Collider>());
    auto* body = figure->getComponent<Rigidbody>();
    ASSERT_TRUE(body);
    // Kinematic and without gravity, the figure is left where it is placed and is not pushed or
    // dropped by the physics.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    GameObject* seat = person->target.get();
    ASSERT_TRUE(seat);
    // A passenger keeps the seat twice, as a reference and as a name, and the two must agree.
    EXPECT_EQ(seat->name(), person->currentTargetPos);
    EXPECT_TRUE(ridesIn(*seat, lead));
    EXPECT_TRUE(triggerVolume(*seat));
    // A seat with a body of its own: its volume never speaks for the car.
    EXPECT_TRUE(seat->getComponent<Rigidbody>());
    // The set keeps one entry per seat name, so a shared seat makes it smaller than the list: four
    // passengers on three seats give 3 against 4, and the comparison after the loop fails.
    seats.insert(person->currentTargetPos);
  }
  EXPECT_EQ(seats.size(), waiting.size()) << "two passengers share a seat";
}

void expectSoundsAreWired(LevelWorld& run) {
  auto& effects = run.component<AllSounds>("AllSounds");
  ASSERT_EQ(effects.allSounds.size(), 4u);
  for (const Ref<AudioSource>& source : effects.allSounds) {
    ASSERT_TRUE(source.get());
    EXPECT_TRUE(source.get()->clip());
    // Effects must stay silent when the scene opens, in contrast to the start sound and the rumble
    // below, which have playOnAwake set.
    EXPECT_FALSE(source.get()->playOnAwake());
  }
  auto& sound = run.component<SoundController>("SoundController");
  ASSERT_TRUE(sound.StartingStationSound.get() && sound.RcStartSound.get() &&
              sound.BgSoundObj.get());
  EXPECT_EQ(sound.VertSlider.get(), &run.slider());
  EXPECT_TRUE(sound.RcStartSound.get()->playOnAwake());
  // Inactive object and playOnAwake belong together: the sound is set to play by itself, so the
  // object has to begin switched off or it would be heard as soon as the scene opens. The rumble
  // follows the same rule.
  EXPECT_FALSE(sound.RcStartSound.get()->gameObject().activeSelf());
  GameObject& rumble = *sound.BgSoundObj.get();
  EXPECT_FALSE(rumble.activeSelf());
  EXPECT_TRUE(rumble.getComponent<AudioPitch>());
  ASSERT_TRUE(rumble.getComponent<AudioSource>());
  EXPECT_TRUE(rumble.getComponent<AudioSource>()->playOnAwake());
}

void expectTriggerVolumesCarryWhatTheirNamesNeed(LevelWorld& run) {
  for (const TriggerData& data : run.data().triggers) {
    GameObject& volume = run.object(data.name);
    EXPECT_TRUE(triggerVolume(volume)) << data.name;
  }
  // Walks the whole object list instead of looking the name up, because a level may hold several
  // volumes of this name and each one needs its changer. A level with none passes.
  for (GameObject* object : run.world().objects()) {
    if (object->name() != triggers::kCouplingChanger) continue;
    auto* changer = object->getComponent<CartPhysicChanger>();
    ASSERT_TRUE(changer);
    EXPECT_GT(changer->breakTorque, 0);
  }
}

void expectWaitingTrainIsHeldUntilThePlayerReachesItsPiece(LevelWorld& run) {
  auto* freezer = run.world().findIncludingInactive(names::kFreezer);
  // Works in both directions: a level without a waiting train must not contain a freezer. After
  // this line a null freezer is therefore correct, and the function returns before using it.
  ASSERT_EQ(freezer != nullptr, run.data().waitingTrain.has_value());
  if (!freezer) return;
  auto* hold = freezer->getComponent<CartFreezer>();
  ASSERT_TRUE(hold);
  EXPECT_EQ(hold->cartsToFreeze.size(), static_cast<size_t>(run.data().waitingTrain->cars));
  EXPECT_EQ(hold->unlockCar.get(), &run.lead());
  // The player's lead car and the release piece form the unlocking pair; in level 10 the waiting
  // train moves off once that car is on the park gate.
  EXPECT_EQ(hold->unlockPoint.get(), &run.piece(run.data().waitingTrain->releasePiece));
}

void expectEachLevelHasItsOwnMood(LevelWorld& run) {
  auto& environment = run.component<Environment>("Environment");
  EXPECT_EQ(environment.look(), run.data().look);
}

// Reads the clock before playing the opening, while it still shows the starting values from the
// level data. It plays the opening itself, so it needs a world in which that has not happened yet.
void expectCountdownShowsFromTheSecondLevelOn(LevelWorld& run) {
  Timer& clock = *run.gm().timer.get()->getComponent<Timer>();
  const CountdownData& start = run.data().countdown;
  EXPECT_EQ(clock.Minutes, static_cast<float>(start.minutes));
  EXPECT_EQ(clock.Seconds, static_cast<float>(start.seconds));
  run.playOpening();
  EXPECT_EQ(run.gm().timer.get()->activeSelf(), run.data().number != 1);
}

// Builds every level in a world of its own and runs the checks on it.
template <class Checks>
void inEveryLevel(Checks checks) {
  // A fresh world per level keeps one level's changes out of the next, and the trace adds the
  // level number to failures reported inside the helpers. A check that stops at an ASSERT does not
  // end the loop.
  for (int number = 1; number <= rules::kLevelCount; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    LevelWorld run(number);
    checks(run);
  }
}

TEST(LevelScene, OpensWithoutErrorsAndCountsDownFromTheSecondLevel) {
  inEveryLevel([](LevelWorld& run) {
    // Has to come first: it plays the opening that the next check expects to be over.
    expectCountdownShowsFromTheSecondLevelOn(run);
    expectBuildsWithoutAnyMistakeOrSceneError(run);
  });
}

TEST(LevelScene, ControllerCamerasAndControlsAreWired) {
  // No opening is played here, because the controller check looks at the hints in their starting
  // state.
  inEveryLevel([](LevelWorld& run) {
    expectControllerKnowsItsLevelAndEveryObject(run);
    expectCamerasFollowTheLeadCar(run);
    expectSpeedControlDrivesTheCourseFromTrackMain(run);
    expectHudButtonsAreBound(run);
    expectOverlayButtonsActAtOnceOnATap(run);
  });
}

TEST(LevelScene, TrainAndPassengersAreReady) {
  inEveryLevel([](LevelWorld& run) {
    expectTrainIsCoupledBehindCartOne(run);
    expectEveryCarShowsTheChosenCoaster(run);
    expectPassengersWaitForTheirSeatsInTheLeadCar(run);
  });
}

TEST(LevelScene, StopsVolumesSoundsAndSurroundingsAreInPlace) {
  inEveryLevel([](LevelWorld& run) {
    expectStationsAndParkingHaveTheirVolumesAndTags(run);
    expectTriggerVolumesCarryWhatTheirNamesNeed(run);
    expectWaitingTrainIsHeldUntilThePlayerReachesItsPiece(run);
    expectSoundsAreWired(run);
    expectEachLevelHasItsOwnMood(run);
  });
}

}  // namespace
}  // namespace cc::leveltest

namespace cc::leveltest {
namespace {

// The same level always comes out the same, scattered scenery included.
TEST(LevelDeterminism, SameLevelBuildsTheSameScene) {
  // Records name and position in the order of the world's object list, so a changed creation order
  // counts as a difference too. Rotation and scale are not compared.
  const auto layout = [](LevelWorld& run) {
    std::vector<std::pair<std::string, glm::vec3>> found;
    for (GameObject* object : run.world().objects()) {
      found.emplace_back(object->name(), object->transform().position());
    }
    return found;
  };
  LevelWorld first(15);
  const auto once = layout(first);
  // Built while the first world still exists and after its build, so a layout that depended on
  // state carried over from one build to the next would show up here. Positions are compared
  // exactly, with no tolerance.
  LevelWorld second(15);
  EXPECT_EQ(layout(second), once);
}

}  // namespace
}  // namespace cc::leveltest

namespace cc::leveltest {
namespace {

// A level whose data has mistakes is built as far as it goes, with an error
// line for each mistake, and nothing worse.
TEST(LevelMistakes, AreReportedAndTheBuildGoesOn) {
  // Each case changes one thing in a level of its own, so an error can only come from that
  // mistake. The label doubles as the key for the expectation at the end of the loop.
  struct Case {
    const char* what;
    LevelData level;
  };
  LevelData unknownPiece = levelData(3);
  unknownPiece.trigger(triggers::kCam1, "NoSuchPiece", 5.0f);
  LevelData offThePiece = levelData(3);
  // The distance counts along the piece, and 200 lies beyond the end of this one.
  offThePiece.trigger(triggers::kSpeedCheck, names::kMainTrack, 200.0f);
  LevelData noCars = levelData(2);
  noCars.cars = 0;
  for (const Case& c : {Case{"an empty level", LevelData{}}, Case{"an unknown piece", unknownPiece},
                        Case{"a volume off its piece", offThePiece}, Case{"no cars", noCars}}) {
    SCOPED_TRACE(c.what);
    test::WorldHarness run;
    // The case is captured by reference, which works because the harness is declared inside the
    // loop body and is gone before the loop moves to the next case.
    run.scenes().add("Level", [&](World& world) { buildLevelScene(world, c.level); });
    run.makeWorld().openScene(0);
    run.frames(30, 0.1);
    EXPECT_TRUE(run.world().find(names::kLeadCar));
    // Having no cars is the one case that must raise no error, and the line above still demands a
    // lead car for it. Wrapping the label in std::string compares the text and not the pointers.
    EXPECT_EQ(!run.errors().empty(), std::string(c.what) != "no cars");
  }
}

// The error line of a mistaken cue names the level and the piece.
TEST(LevelMistakes, NameTheLevelAndThePiece) {
  LevelData level = levelData(3);
  level.trigger(triggers::kCam1, "NoSuchPiece", 5.0f);
  // Unlike the first cue, this one gets the message for a piece that the level data does not name,
  // so the two lines cover both wordings.
  level.trigger(triggers::kCam2, "Track03", 5.0f);
  test::WorldHarness run;
  run.scenes().add("Level", [&](World& world) { buildLevelScene(world, level); });
  run.makeWorld().openScene(0);
  // Compares the whole list right after opening, before any frame is run: the lines must come in
  // the order the cues were added, with no further error among them.
  EXPECT_EQ(run.errors(),
            (std::vector<std::string>{
                "Level3: cam1Trigger on unknown piece \"NoSuchPiece\"",
                "Level3: cam2Trigger on piece \"Track03\", which the level data does not name"}));
}

}  // namespace
}  // namespace cc::leveltest
