#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// Safe speed. A chain lift takes the train 22 m up to a crest where the track
// checks the speed set before the steep drop: 90 or more and the ride is
// over. Then two stations and a small hill.
LevelData level04() {
  LevelData level;
  level.number = 4;
  level.title = "Speed Trap";
  level.teaches = "safe speed";
  level.countdown = {2, 30};
  level.look = moods::sunnyMorning();
  level.look.scenerySeed = 404;
  level.scatter = {.trees = 40, .pines = 6, .rocks = 10, .houses = 4, .seed = 404};
  level.props = {{PropKind::Tower, {150.0f, 0.0f, 140.0f}, 1.0f, 0.0f},
                 {PropKind::House, {420.0f, 0.0f, -20.0f}, 1.2f, 90.0f},
                 {PropKind::House, {270.0f, 0.0f, -300.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 70.0f);
  course.curve(50.0f, 90.0f).straight(40.0f);
  ride.liftHill("LiftHill", 80.0f, 22.0f, {triggers::kCam2, 20.0f});
  ride.checkedCrest("Crest", 25.0f, 4.0f, {triggers::kCam3, 12.0f});
  ride.plunge("BigDrop", 70.0f, 22.0f).runOut("Track07", 60.0f, 20.0f);
  ride.approach(60.0f, 90.0f, 40.0f)
      .station("PlatformA", "Hilltop Farm", kRightSide, {{"Hal", 0}, {"Ivy", 1}, {"Jo", 2}});

  course.curve(60.0f, 90.0f).straight(140.0f).name("FarmStraight").curve(50.0f, -90.0f);
  ride.on("FarmStraight", {{triggers::kLoopSound, 30.0f}, {triggers::kCalmSound, 90.0f}});
  ride.liftHill("HumpUp", 60.0f, 8.0f);
  ride.plunge("HumpDown", 60.0f, 8.0f, {triggers::kCam1, 10.0f});
  course.curve(50.0f, -90.0f).name("Track16").straight(60.0f);
  ride.on("Track16", {{triggers::kCam0, 10.0f}});
  ride.station("PlatformB", "Orchard", kRightSide);

  course.curve(50.0f, 90.0f).straight(100.0f);
  ride.homeBend(60.0f, 90.0f, 50.0f, 45.0f).parkUnderShed(kLeftSide);
  return level;
}

}  // namespace cc
