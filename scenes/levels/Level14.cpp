#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The mountain: a long chain lift, a plunge, a climbing turn up to the high
// station, and points there set for the old trestle that ends in thin air.
// The right way drops 24 m past a speed check to the valley hairpin, whose
// couplings break above 45; a last hill with its own check on the way home.
LevelData level14() {
  LevelData level;
  level.number = 14;
  level.title = "Mountain Pass";
  level.teaches = "mountain";
  level.countdown = {3, 0};
  level.look = moods::snow();
  level.landscape = "mountains";
  level.scatter = {.trees = 0, .pines = 50, .rocks = 24, .houses = 2, .seed = 1414};
  level.props = {{PropKind::Rock, {330.0f, 0.0f, 90.0f}, 5.0f, 0.0f},
                 {PropKind::Rock, {280.0f, 0.0f, 150.0f}, 4.0f, 30.0f},
                 {PropKind::Rock, {215.0f, 0.0f, -60.0f}, 3.5f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 70.0f);
  ride.approach(60.0f, 90.0f, 40.0f)
      .station("PlatformA", "Base Camp", kRightSide,
               {{"Quincy", 0}, {"Rhea", 1}, {"Sol", 2}, {"Tara", 3}});

  course.straight(40.0f).name("Track05");
  ride.on("Track05", {{triggers::kLoopSound, 10.0f}});
  ride.liftHill("MountainLift", 100.0f, 28.0f, {triggers::kCam2, 30.0f});
  ride.checkedCrest("Summit", 20.0f, 4.0f, {triggers::kCam3, 12.0f});
  ride.plunge("FirstPlunge", 90.0f, 20.0f);
  course.straight(30.0f);
  course.lift()
      .spiral(30.0f, 180.0f, 16.0f)
      .name("ClimbingTurn")
      .cruise()
      .straight(40.0f)
      .name("Track11");
  ride.on("ClimbingTurn", {{triggers::kCam1, 10.0f}, {triggers::kClimbSound, 12.0f}});
  ride.on("Track11", {{triggers::kCam0, 10.0f}});
  ride.station("PlatformB", "High Ledge", kLeftSide);

  course.straight(100.0f).name("Junction");
  ride.on("Junction", {{triggers::kCanSwitch, 10.0f}, {triggers::kCam2, 50.0f}});
  course.curve(50.0f, -90.0f).name("RightWay");
  ride.points({"Junction", {"RightWay", "Trestle"}, 1, 0});
  const FallenSpan fallenTrestle{
      .gap = 12.0f, .length = 24.0f, .drop = 14.0f, .pitch = 30.0f, .name = "FallenTrestle"};
  ride.brokenBridge(
      CourseData("Trestle", "Trestle").branchFrom("Junction").straight(80.0f),
      {.failAt = 55.0f, .landingAt = 45.0f, .landingLength = 90.0f, .fallen = fallenTrestle});
  ride.checkedCrest("Brink", 20.0f, 4.0f, {triggers::kCam4, 12.0f});
  ride.plunge("BigDrop", 100.0f, 24.0f).runOut("Track17", 40.0f, 10.0f);
  ride.hairpin({.approachLength = 60.0f, .radius = 15.0f, .exitLength = 80.0f, .safeSpeed = 45.0f});
  course.curve(60.0f, -90.0f).straight(40.0f).name("Track22");
  ride.on("Track22", {{triggers::kCalmSound, 10.0f}});
  ride.station("PlatformC", "Valley Floor", kRightSide);

  course.straight(60.0f);
  ride.liftHill("LastHill", 80.0f, 18.0f, {triggers::kCam2, 20.0f});
  ride.checkedCrest("LastCrest", 15.0f, 3.0f);
  ride.plunge("LastDrop", 70.0f, 18.0f, {triggers::kCam3, 3.0f}).runOut("Track28", 40.0f, 10.0f);
  ride.homeBend(50.0f, -90.0f, 60.0f, 45.0f).parkUnderShed(kLeftSide);
  return level;
}

}  // namespace cc
