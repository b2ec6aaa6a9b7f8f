/*
 * Describes one level as data, from settings and scenery to a track laid in riding order. Triggers
 * refer to pieces by name, so a renamed piece needs its `on` call changed too.
 */
#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// Hills: three in a row on one long straight, the first and the last with a
// speed check on the crest before the drop. Keep it under 90 over the tops.
LevelData level07() {
  LevelData level;
  level.number = 7;
  level.title = "Three Sisters";
  level.teaches = "hills";
  level.countdown = {2, 45};
  level.look = moods::brightNoon();
  level.landscape = "mountains";
  // Must follow the choice of `look` above, which overwrites the whole structure and would discard
  // this seed.
  level.look.scenerySeed = 707;
  level.scatter = {.trees = 30, .pines = 16, .rocks = 14, .houses = 3, .seed = 707};
  level.props = {{PropKind::Pine, {-320.0f, 0.0f, 330.0f}, 1.6f, 0.0f},
                 {PropKind::Pine, {-280.0f, 0.0f, 480.0f}, 1.8f, 0.0f},
                 {PropKind::Rock, {-325.0f, 0.0f, 600.0f}, 2.5f, 30.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 70.0f);
  ride.approach(60.0f, -90.0f, 60.0f)
      .station("PlatformA", "Foothills", kRightSide, {{"Rosa", 0}, {"Sam", 1}, {"Tess", 2}});

  // The +90 here undoes the -90 of the approach to the station, so the hills run along the heading
  // the ride started with.
  course.straight(60.0f).name("Track05").curve(60.0f, 90.0f).straight(40.0f);
  ride.on("Track05", {{triggers::kLoopSound, 20.0f}});
  // Each climb is matched by a plunge of the same height, 15, 12 and 20 m in turn; change one and
  // the other has to follow.
  ride.liftHill("FirstUp", 70.0f, 15.0f, {triggers::kCam1, 15.0f});
  ride.checkedCrest("FirstCrest", 15.0f, 3.0f);
  ride.plunge("FirstDown", 60.0f, 15.0f, {triggers::kCam3, 3.0f});
  course.straight(30.0f);
  ride.liftHill("SecondUp", 60.0f, 12.0f, {triggers::kCam2, 15.0f});
  ride.plunge("SecondDown", 60.0f, 12.0f);
  course.straight(30.0f);
  ride.liftHill("ThirdUp", 80.0f, 20.0f, {triggers::kCam1, 20.0f});
  ride.checkedCrest("ThirdCrest", 15.0f, 3.0f);
  ride.plunge("ThirdDown", 60.0f, 20.0f, {triggers::kCam4, 3.0f}).runOut("Track18", 50.0f, 20.0f);
  course.curve(50.0f, 90.0f).name("Track19").straight(80.0f);
  ride.on("Track19", {{triggers::kCalmSound, 30.0f}});
  ride.station("PlatformB", "Summit View", kLeftSide);

  // The opposite bends shift the line sideways by 60 + 120 + 60 = 240 m and keep its heading.
  course.curve(60.0f, 90.0f).straight(120.0f).curve(60.0f, -90.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(80.0f).name("LastStraight");
  ride.on("LastStraight", {{triggers::kLoopSound, 30.0f}});
  ride.homeBend(50.0f, 90.0f, 60.0f, 45.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
