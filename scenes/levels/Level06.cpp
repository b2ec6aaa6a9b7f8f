#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// Couplings. Two hairpins, each fenced by coupling-strength volumes: the
// couplings weaken before the curve so that taken above its safe speed the
// cars tear apart, and grow strong again once the whole train is out of it.
// The level controller runs this race against three minutes, whatever its
// countdown says.
LevelData level06() {
  LevelData level;
  level.number = 6;
  level.title = "Hairpin Hill";
  level.teaches = "couplings";
  level.countdown = {3, 0};
  level.look = moods::autumn();
  level.landscape = "highlands";
  level.scatter = {.trees = 44, .pines = 10, .rocks = 12, .houses = 3, .seed = 606};
  level.props = {{PropKind::Tower, {120.0f, 0.0f, 150.0f}, 1.1f, 0.0f},
                 {PropKind::Rock, {150.0f, 0.0f, -150.0f}, 3.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 65.0f);
  course.curve(60.0f, 90.0f);
  ride.hairpin({.approachLength = 120.0f,
                .radius = 14.0f,
                .exitLength = 100.0f,
                .safeSpeed = 45.0f,
                .onCurve = {triggers::kLoopSound, 10.0f}});
  ride.approach(50.0f, -90.0f, 60.0f)
      .station("PlatformA", "Switchback", kRightSide,
               {{"Nia", 0}, {"Omar", 1}, {"Pia", 2}, {"Quin", 3}});

  course.straight(40.0f).curve(60.0f, -90.0f);
  ride.hairpin({.approach = "SecondApproach",
                .curve = "SecondHairpin",
                .exit = "SecondExit",
                .approachLength = 90.0f,
                .radius = 12.0f,
                .exitLength = 130.0f,
                .safeSpeed = 40.0f,
                .sideCamera = triggers::kCam2});
  ride.approach(50.0f, -90.0f, 60.0f).station("PlatformB", "Lower Hairpin", kRightSide);

  course.straight(40.0f).curve(60.0f, -90.0f).straight(150.0f).name("ValleyStraight");
  ride.on("ValleyStraight", {{triggers::kCalmSound, 60.0f}});
  ride.homeBend(50.0f, -90.0f, 60.0f, 45.0f).parkUnderShed(kLeftSide);
  return level;
}

}  // namespace cc
