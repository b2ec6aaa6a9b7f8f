/*
 * Describes one level as data: first its settings and scenery, then the track, piece by piece in
 * riding order, with triggers hung on named pieces. `ride` and `course` both work on the same
 * level, so their calls may alternate, but their order is the order of the track.
 */
#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// Two stations in a row along long S-curves: brake into each platform, wait
// for the passengers, set off again. Nothing here can hurt the train; the
// clock is the only pressure.
LevelData level03() {
  LevelData level;
  level.number = 3;
  level.title = "Village Line";
  level.teaches = "stations in a row";
  level.countdown = {2, 30};
  level.look = moods::goldenAfternoon();
  level.landscape = "river";
  level.scatter = {.trees = 36, .pines = 0, .rocks = 8, .houses = 8, .seed = 303};
  level.props = {{PropKind::House, {95.0f, 0.0f, 215.0f}, 1.1f, 0.0f},
                 {PropKind::House, {-70.0f, 0.0f, 420.0f}, 1.3f, 90.0f},
                 {PropKind::Tower, {270.0f, 0.0f, 610.0f}, 1.0f, 0.0f},
                 {PropKind::House, {330.0f, 0.0f, 610.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(50.0f, 65.0f);
  // Two curves of equal radius and opposite angle make an S: +60 and -60 cancel, so the train
  // leaves on its old heading. The name goes to the first curve only, so its trigger, 10 m in,
  // fires in the first half.
  course.curve(60.0f, 60.0f).name("FirstS").curve(60.0f, -60.0f).straight(40.0f).name("Track04");
  ride.on("FirstS", {{triggers::kCam2, 10.0f}});
  ride.on("Track04", {{triggers::kCam0, 5.0f}});
  ride.station("PlatformA", "Willow Green", kRightSide,
               {{"Dora", 0}, {"Eli", 1}, {"Fay", 2}, {"Gus", 3}});

  course.curve(70.0f, -70.0f).name("WillowS").curve(70.0f, 70.0f).straight(80.0f).name("Track08");
  ride.on("WillowS", {{triggers::kCam1, 10.0f}, {triggers::kLoopSound, 30.0f}});
  ride.on("Track08", {{triggers::kCam0, 10.0f}});
  // Unlike the S-curves, this bend has no counterpart and turns the line for good.
  course.curve(60.0f, 90.0f).straight(100.0f).name("MillStraight");
  ride.on("MillStraight", {{triggers::kCalmSound, 40.0f}});
  course.curve(50.0f, -60.0f).name("ChurchS").curve(50.0f, 60.0f).straight(30.0f).name("Track13");
  ride.on("ChurchS", {{triggers::kCam2, 10.0f}});
  ride.on("Track13", {{triggers::kCam0, 5.0f}});
  ride.station("PlatformB", "Mill End", kLeftSide);

  course.curve(60.0f, 90.0f).straight(120.0f).name("RiverStraight");
  ride.on("RiverStraight", {{triggers::kLoopSound, 40.0f}});
  course.curve(60.0f, 60.0f).name("LastS").curve(60.0f, -60.0f).straight(80.0f).name("Track19");
  ride.on("LastS", {{triggers::kCam1, 10.0f}});
  ride.on("Track19", {{triggers::kCam0, 20.0f}});
  // The last bend is followed by the parking piece, so new track belongs above this line.
  ride.homeBend(50.0f, 90.0f, 40.0f, 45.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
