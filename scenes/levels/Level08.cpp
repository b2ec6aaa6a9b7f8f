#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The switch without help. After the first station the points are set for
// the old viaduct, whose far end fell in years ago; between "canSwitch" and
// the points the player must switch to the line for the second station. A
// train that runs onto the viaduct leaves the rails at its broken end and
// comes down in the yard below.
LevelData level08() {
  LevelData level;
  level.number = 8;
  level.title = "Broken Viaduct";
  level.teaches = "the switch without help";
  level.countdown = {2, 45};
  level.look = moods::sunset();
  level.landscape = "river highlands";
  level.scatter = {.trees = 34, .pines = 6, .rocks = 16, .houses = 5, .seed = 808};
  level.props = {{PropKind::House, {245.0f, 0.0f, 560.0f}, 1.3f, 60.0f},
                 {PropKind::Rock, {195.0f, 0.0f, 545.0f}, 2.0f, 0.0f},
                 {PropKind::Rock, {178.0f, 0.0f, 560.0f}, 1.6f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 65.0f);
  ride.approach(60.0f, 90.0f, 50.0f)
      .station("PlatformA", "Old Mill", kLeftSide,
               {{"Uma", 0}, {"Vic", 1}, {"Wes", 2}, {"Xia", 3}});

  course.straight(50.0f)
      .name("Track05")
      .curve(60.0f, -90.0f)
      .straight(60.0f)
      .name("Track07")
      .straight(130.0f)
      .name("Points");
  ride.on("Track05", {{triggers::kLoopSound, 20.0f}});
  ride.on("Track07", {{triggers::kCanSwitch, 10.0f}});
  ride.on("Points", {{triggers::kCam2, 60.0f}});
  course.curve(60.0f, 50.0f).name("RightWay").straight(100.0f).curve(50.0f, -90.0f);
  ride.points({"Points", {"Viaduct01", "RightWay"}, 0, 1});
  ride.on("RightWay", {{triggers::kCam0, 25.0f}});
  ride.oldViaduct("Points", -30.0f, 70.0f);
  course.straight(60.0f);
  ride.station("PlatformB", "Viaduct Halt", kRightSide);

  course.straight(40.0f).curve(60.0f, 90.0f).straight(200.0f).name("OrchardStraight");
  ride.on("OrchardStraight", {{triggers::kCalmSound, 40.0f}, {triggers::kCam1, 120.0f}});
  course.curve(60.0f, 90.0f).straight(150.0f).name("Track18");
  ride.on("Track18", {{triggers::kCam0, 20.0f}});
  ride.homeBend(50.0f, 90.0f, 60.0f, 45.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
