#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The other cart twice. The track runs north, turns round a wide U and comes
// back south; one works line crosses both legs. The works cart wakes as the
// train starts up the first leg and crawls across: a train that waits for it
// at the first crossing meets it again at the second. After the U a hairpin
// with weak couplings.
LevelData level13() {
  LevelData level;
  level.number = 13;
  level.title = "Double Trouble";
  level.teaches = "the other cart twice";
  level.countdown = {3, 0};
  level.look = moods::night();
  level.scatter = {.trees = 26, .pines = 10, .rocks = 10, .houses = 4, .seed = 1313};
  level.props = {{PropKind::Lamp, {272.0f, 0.0f, 291.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {288.0f, 0.0f, 309.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {352.0f, 0.0f, 291.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {368.0f, 0.0f, 309.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {200.0f, 0.0f, 110.0f}, 1.0f, 0.0f},
                 {PropKind::Tower, {320.0f, 0.0f, 250.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 70.0f);
  ride.approach(60.0f, 90.0f, 40.0f)
      .station("PlatformA", "Twin Gates", kRightSide, {{"Ned", 0}, {"Ola", 1}, {"Pim", 2}});

  course.straight(30.0f).name("Track05").curve(60.0f, -90.0f).straight(230.0f).name("LegOne");
  ride.on("Track05", {{triggers::kLoopSound, 10.0f}});
  // A crawler: 17 km/h across both legs, 80 m apart.
  ride.crossingTraffic({.crossing = {"LegOne", 120.0f, 90.0f, 28.5f},
                        .speed = 17.0f,
                        .run = 160.0f,
                        .clearAt = 34.5f});
  ride.on("LegOne", {{triggers::kCam2, 45.0f}, {triggers::kCam0, 140.0f}});
  course.curve(40.0f, 180.0f).name("TheU").straight(230.0f).name("LegTwo");
  ride.on("TheU", {{triggers::kCam1, 20.0f}});
  ride.on("LegTwo", {{triggers::kCam1, 40.0f}, {triggers::kCam0, 130.0f}});
  // The same cart again on the way back: the careful line waits for it once more.
  level.holdAt("LegTwo", 20.0f, 114.5f, 70.0f);
  ride.approach(50.0f, -90.0f, 40.0f).station("PlatformB", "Crossroads", kLeftSide);

  course.straight(30.0f).curve(60.0f, 90.0f);
  ride.hairpin({.approachLength = 80.0f,
                .radius = 13.0f,
                .degrees = -180.0f,
                .exitLength = 100.0f,
                .safeSpeed = 40.0f,
                .sideCamera = triggers::kCam2});
  ride.on("HairpinExit", {{triggers::kCalmSound, 60.0f}});
  ride.approach(50.0f, 90.0f, 30.0f).station("PlatformC", "Hairpin Halt", kRightSide);

  course.straight(40.0f);
  ride.homeBend(50.0f, 90.0f, 40.0f, 45.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
