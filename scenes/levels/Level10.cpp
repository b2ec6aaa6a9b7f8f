#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// A park that comes alive. The little family coaster beside the first
// station waits, held fast, until the player's train passes the park gate;
// then it runs its loop for the rest of the ride. Three stations and a
// hairpin whose couplings break above 45.
LevelData level10() {
  LevelData level;
  level.number = 10;
  level.title = "Park Opening";
  level.teaches = "a park that comes alive";
  level.countdown = {3, 0};
  level.look = moods::brightNoon();
  level.look.scenerySeed = 1010;
  level.scatter = {.trees = 30, .pines = 0, .rocks = 6, .houses = 6, .seed = 1010};
  level.props = {{PropKind::Tent, {190.0f, 0.0f, 65.0f}, 1.2f, 0.0f},
                 {PropKind::Flag, {140.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {240.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Tent, {300.0f, 0.0f, 230.0f}, 1.0f, 0.0f},
                 {PropKind::Tent, {230.0f, 0.0f, 235.0f}, 0.9f, 0.0f},
                 {PropKind::Tower, {130.0f, 0.0f, 330.0f}, 1.2f, 0.0f},
                 {PropKind::Lamp, {180.0f, 0.0f, 140.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 70.0f);
  ride.approach(60.0f, 90.0f, 40.0f)
      .station("PlatformA", "Main Gate", kRightSide,
               {{"Bea", 0}, {"Cal", 1}, {"Dev", 2}, {"Eve", 3}});

  ride.parkGate({150.0f, 1.0f, 40.0f}, 20.0f);
  course.straight(120.0f).name("FairgroundStraight");
  ride.on("FairgroundStraight", {{triggers::kLoopSound, 20.0f}, {triggers::kCam0, 90.0f}});
  course.curve(60.0f, -90.0f).straight(80.0f);
  ride.hairpin({.approachLength = 100.0f,
                .radius = 14.0f,
                .degrees = -180.0f,
                .exitLength = 100.0f,
                .safeSpeed = 45.0f});
  ride.approach(60.0f, 90.0f, 60.0f).station("PlatformB", "Funfair", kLeftSide);

  course.straight(60.0f).curve(50.0f, 90.0f).straight(150.0f).name("LakeStraight");
  ride.on("LakeStraight", {{triggers::kCalmSound, 60.0f}, {triggers::kCam2, 100.0f}});
  course.curve(50.0f, 90.0f).name("Track18").straight(40.0f);
  ride.on("Track18", {{triggers::kCam0, 10.0f}});
  ride.station("PlatformC", "Lakeside", kRightSide);

  course.straight(60.0f).curve(60.0f, -90.0f).straight(100.0f);
  ride.homeBend(50.0f, -90.0f, 60.0f, 45.0f).parkUnderShed(kLeftSide);
  return level;
}

}  // namespace cc
