#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The other cart without warning. A ridge with a speed check on its crest,
// then a long straight where the works cart wakes silently and crosses 100 m
// ahead, timed for a train that keeps on at 65. The wide view shows it
// coming; the careful driver stops and lets it by.
LevelData level09() {
  LevelData level;
  level.number = 9;
  level.title = "Blind Crossing";
  level.teaches = "the other cart without warning";
  level.countdown = {2, 45};
  level.look = moods::dusk();
  level.landscape = "highlands";
  level.scatter = {.trees = 20, .pines = 30, .rocks = 12, .houses = 2, .seed = 909};
  level.props = {{PropKind::Lamp, {-36.0f, 0.0f, 470.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {-24.0f, 0.0f, 490.0f}, 1.0f, 0.0f},
                 {PropKind::Rock, {-300.0f, 0.0f, 300.0f}, 3.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 65.0f);
  ride.approach(60.0f, -90.0f, 40.0f)
      .station("PlatformA", "Quarry Gate", kRightSide, {{"Yan", 0}, {"Zoe", 1}, {"Abe", 2}});

  course.straight(60.0f).name("Track05").curve(50.0f, 90.0f);
  ride.on("Track05", {{triggers::kLoopSound, 20.0f}});
  ride.liftHill("RidgeUp", 80.0f, 18.0f, {triggers::kCam2, 20.0f});
  ride.checkedCrest("RidgeCrest", 20.0f, 4.0f, {triggers::kCam3, 12.0f});
  ride.plunge("RidgeDown", 70.0f, 18.0f).runOut("Track10", 80.0f, 20.0f);

  course.curve(60.0f, 90.0f).straight(60.0f).straight(180.0f).name("CrossingRun");
  ride.crossingTraffic({.crossing = {"CrossingRun", 120.0f, -90.0f, 45.0f},
                        .speed = 30.0f,
                        .run = 150.0f,
                        .clearAt = 51.0f});
  ride.on("CrossingRun", {{triggers::kCam1, 40.0f}, {triggers::kCam0, 150.0f}});
  ride.approach(60.0f, -90.0f, 60.0f).station("PlatformB", "Pine Halt", kLeftSide);

  course.straight(40.0f).curve(60.0f, -90.0f).straight(200.0f).name("ForestStraight");
  ride.on("ForestStraight", {{triggers::kCalmSound, 50.0f}});
  ride.homeBend(50.0f, -90.0f, 60.0f, 45.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
