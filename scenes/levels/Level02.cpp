#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The track switch. The points ahead are set for a spur that runs across a
// works line; the lesson holds the ride and has the player press the switch
// button, which sets them for the station. One station, then a small hill
// home.
LevelData level02() {
  LevelData level;
  level.number = 2;
  level.title = "Points Ahead";
  level.teaches = "the track switch";
  level.countdown = {2, 15};
  level.look = moods::brightNoon();
  level.landscape = "river";
  level.scatter = {.trees = 30, .pines = 0, .rocks = 10, .houses = 5, .seed = 202};
  level.props = {{PropKind::House, {150.0f, 0.0f, 250.0f}, 1.2f, 20.0f},
                 {PropKind::House, {165.0f, 0.0f, 262.0f}, 1.0f, 35.0f},
                 {PropKind::Flag, {10.0f, 0.0f, 10.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 60.0f);
  course.curve(60.0f, 45.0f).straight(110.0f).name("SwitchApproach");
  ride.on(
      "SwitchApproach",
      {{triggers::kCanSwitch, 20.0f}, {triggers::kCam2, 40.0f}, {triggers::kSwitchLesson, 70.0f}});

  course.curve(50.0f, 60.0f).name("RightWay").straight(90.0f).name("Track05");
  ride.points({"SwitchApproach", {"WrongWay01", "RightWay"}, 0, 1});
  ride.spurAcross(CourseData("WrongWay")
                      .branchFrom("SwitchApproach")
                      .curve(50.0f, -40.0f)
                      .name("WrongWay01")
                      .straight(200.0f)
                      .name("WrongWay02"),
                  {.name = "WorksLine",
                   .length = 80.0f,
                   .stopAt = 55.0f,
                   .crossing = {"WrongWay02", 60.0f, 90.0f, 40.0f}});
  ride.on("RightWay", {{triggers::kCam0, 20.0f}});
  ride.on("Track05", {{triggers::kLoopSound, 20.0f}});
  ride.station("Platform", "Meadow", kRightSide, {{"Ann", 0}, {"Ben", 1}, {"Cleo", 2}});

  course.curve(45.0f, 90.0f).straight(200.0f).name("LongStraight").curve(45.0f, 90.0f);
  ride.on("LongStraight",
          {{triggers::kCam1, 30.0f}, {triggers::kCalmSound, 90.0f}, {triggers::kCam0, 150.0f}});
  ride.liftHill("HillUp", 70.0f, 6.0f, {triggers::kCam3, 40.0f});
  ride.plunge("HillDown", 70.0f, 6.0f).runOut("Track12", 170.0f, 10.0f);
  ride.homeBend(60.0f, -60.0f, 0.0f, 40.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
