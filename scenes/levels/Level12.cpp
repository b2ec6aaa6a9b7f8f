#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// Against the clock: a long, fast course of wide banked curves and two
// rolling hills, each with a speed check before its drop. The countdown only
// forgives a driver who keeps it close to the limit everywhere else.
LevelData level12() {
  LevelData level;
  level.number = 12;
  level.title = "Express";
  level.teaches = "against the clock";
  level.countdown = {2, 15};
  level.look = moods::desert();
  level.landscape = "dunes";
  level.scatter = {.trees = 4, .pines = 0, .rocks = 30, .houses = 3, .seed = 1212};
  level.props = {{PropKind::Rock, {200.0f, 0.0f, 480.0f}, 4.0f, 0.0f},
                 {PropKind::Rock, {-120.0f, 0.0f, 560.0f}, 3.5f, 40.0f},
                 {PropKind::Tower, {-60.0f, 0.0f, 400.0f}, 1.3f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(80.0f, 85.0f);
  course.curve(120.0f, 60.0f)
      .name("Track02")
      .bank(0.0f, 12.0f)
      .straight(100.0f)
      .name("Track03")
      .bank(12.0f, 0.0f);
  ride.on("Track02", {{triggers::kCam2, 20.0f}});
  ride.on("Track03", {{triggers::kCam0, 30.0f}});
  ride.station("PlatformA", "Terminus", kLeftSide,
               {{"Jay", 0}, {"Kim", 1}, {"Lou", 2}, {"Mae", 3}});

  // The rolling hills have no level crest: each speed check stands at the end
  // of the straight before the climb.
  course.straight(40.0f).name("Track05").curve(100.0f, -90.0f).name("Track06").bank(0.0f, -14.0f);
  course.straight(150.0f).name("BackStretch").bank(-14.0f, 0.0f);
  ride.on("Track05", {{triggers::kLoopSound, 10.0f}});
  ride.on("Track06", {{triggers::kCam1, 20.0f}});
  ride.speedCheck("BackStretch", -8.0f);
  ride.liftHill("FirstUp", 90.0f, 12.0f);
  ride.plunge("FirstDown", 90.0f, 12.0f, {triggers::kCam3, 2.0f});
  course.curve(110.0f, -90.0f).name("Track10").straight(100.0f).name("Track11");
  ride.on("Track10", {{triggers::kCam0, 20.0f}});
  ride.on("Track11", {{triggers::kCalmSound, 30.0f}});
  ride.station("PlatformB", "Riverside", kRightSide);

  course.straight(40.0f)
      .curve(100.0f, -90.0f)
      .name("Track14")
      .straight(120.0f)
      .name("RiverStretch");
  ride.on("Track14", {{triggers::kCam2, 20.0f}});
  ride.speedCheck("RiverStretch", -8.0f);
  ride.liftHill("SecondUp", 80.0f, 10.0f);
  ride.plunge("SecondDown", 80.0f, 10.0f, {triggers::kCam4, 2.0f});
  ride.homeBend(80.0f, -60.0f, 60.0f, 55.0f)
      .on("HomeBend", {{triggers::kCam0, 10.0f}})
      .parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
