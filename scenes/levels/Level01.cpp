#include "scenes/levels/Levels.h"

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
  level.cars = 2;
  level.safeSpeed = 55.0f;

  constexpr PieceDrive kRoll{50.0f, 2000.0f, 50.0f, 3000.0f};
  constexpr PieceDrive kHillUp{50.0f, 3500.0f, 50.0f, 3500.0f};
  constexpr PieceDrive kHillDown{50.0f, 2000.0f, 50.0f, 4500.0f};
  constexpr PieceDrive kSlowing{12.0f, 2000.0f, 12.0f, 3000.0f};
  constexpr PieceDrive kParking{12.0f, 1500.0f, 12.0f, 9000.0f};

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.drive(kRoll).curve(35.0f, 90.0f).name("FirstBend").straight(40.0f);
  course.drive(kHillUp).climb(45.0f, 6.0f).name("HillUp");
  course.drive(kHillDown).climb(45.0f, -6.0f).name("HillDown");
  course.drive(kRoll).curve(35.0f, 90.0f).straight(50.0f).curve(35.0f, 90.0f);
  course.straight(116.0f).name("HomeStraight").curve(35.0f, 90.0f).name("LastBend");
  course.drive(kSlowing).straight(20.0f).name("BrakeZone");
  course.drive(kParking).straight(40.0f).name("Parking");

  level.trigger("cam0Trigger", "FirstBend", 5.0f);
  level.trigger("idleLoopTrigger", "Track03", 10.0f);
  level.trigger("exitedAnimOnUpwards", "HillUp", 2.0f);
  level.trigger("cam1Trigger", "HillUp", 10.0f);
  level.trigger("exitedAnimDownUpwards", "HillDown", 1.0f);
  level.trigger("cam0Trigger", "Track07", 5.0f);
  level.trigger("idleNonLoopTrigger", "HomeStraight", 20.0f);
  level.trigger("cam2Trigger", "LastBend", 5.0f);
  level.trigger("brakeTrigger", "BrakeZone", 0.0f);
  level.parking = {"Parking", 10.0f, 25.0f, -1};

  level.countdown = {0, 0};
  level.look = moods::sunnyMorning();
  level.scatter = {30, 4, 8, 3, 101};
  level.props = {{PropKind::Tent, {-22.0f, 0.0f, 30.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {-7.0f, 0.0f, -8.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {7.0f, 0.0f, -8.0f}, 1.0f, 0.0f},
                 {PropKind::Tower, {100.0f, 0.0f, 35.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
