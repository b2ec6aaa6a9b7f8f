#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The first ride: full throttle once, the rest rolls by itself round a gentle
// oval with one small hill, and a braking lesson before the car park. The
// slider writes no speeds on this level, so every piece but "TrackMain" (which
// the throttle lesson sets to a calm 55) carries its own.
LevelData level01() {
  LevelData level;
  level.number = 1;
  level.title = "First Ride";
  level.teaches = "accelerate, brake";
  level.safeSpeed = 55.0f;
  level.countdown = {0, 0};
  level.look = moods::sunnyMorning();
  level.scatter = {.trees = 30, .pines = 4, .rocks = 8, .houses = 3, .seed = 101};
  level.props = {{PropKind::Tent, {-22.0f, 0.0f, 30.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {-7.0f, 0.0f, -8.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {7.0f, 0.0f, -8.0f}, 1.0f, 0.0f},
                 {PropKind::Tower, {100.0f, 0.0f, 35.0f}, 1.0f, 0.0f}};

  constexpr PieceDrive kRoll{50.0f, 2000.0f, 50.0f, 3000.0f};
  constexpr PieceDrive kHillUp{50.0f, 3500.0f, 50.0f, 3500.0f};
  constexpr PieceDrive kHillDown{50.0f, 2000.0f, 50.0f, 4500.0f};
  constexpr PieceDrive kSlowing{12.0f, 2000.0f, 12.0f, 3000.0f};
  constexpr PieceDrive kParking{12.0f, 1500.0f, 12.0f, 9000.0f};

  Ride ride(level);
  CourseData& course = level.course;
  ride.train(2);
  ride.startStraight(60.0f);
  course.drive(kRoll).curve(35.0f, 90.0f).name("FirstBend").straight(40.0f).name("Track03");
  ride.on("FirstBend", {{triggers::kCam0, 5.0f}});
  ride.on("Track03", {{triggers::kLoopSound, 10.0f}});

  course.drive(kHillUp).climb(45.0f, 6.0f).name("HillUp");
  ride.on("HillUp", {{triggers::kClimbSound, 2.0f}, {triggers::kCam1, 10.0f}});
  course.drive(kHillDown).climb(45.0f, -6.0f).name("HillDown");
  ride.on("HillDown", {{triggers::kDropSound, 1.0f}});

  course.drive(kRoll).curve(35.0f, 90.0f).straight(50.0f).name("Track07").curve(35.0f, 90.0f);
  ride.on("Track07", {{triggers::kCam0, 5.0f}});
  course.straight(116.0f).name("HomeStraight").curve(35.0f, 90.0f).name("LastBend");
  ride.on("HomeStraight", {{triggers::kCalmSound, 20.0f}});
  ride.on("LastBend", {{triggers::kCam2, 5.0f}});

  // The braking lesson, then the car park at a crawl.
  course.drive(kSlowing).straight(20.0f).name("BrakeZone");
  ride.on("BrakeZone", {{triggers::kBrake, 0.0f}});
  course.drive(kParking).straight(40.0f).name("Parking");
  level.parking = {"Parking", 10.0f, 25.0f, kLeftSide};
  return level;
}

}  // namespace cc
