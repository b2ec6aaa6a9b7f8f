/*
 * Builds the data of one level from constants and returns it. The plain settings come first; then
 * the Ride and the course reference take turns at the same LevelData, and as a piece begins where
 * the last one ended, the order of the calls is the route itself. Cues, points and branches refer
 * to pieces by name, so a piece renamed here has to be renamed wherever it is used.
 */
#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// Everything at once: two climbs with speed checks on their crests, points
// set for a spur that runs across the quarry line, a hairpin whose couplings
// break above 40, and three stations against the clock.
LevelData level11() {
  LevelData level;
  level.number = 11;
  level.title = "Grand Tour";
  level.teaches = "everything at once";
  level.countdown = {3, 0};
  level.look = moods::goldenAfternoon();
  level.landscape = "river highlands";
  // Has to come after the mood is assigned, because goldenAfternoon() brings its own seed, 31, and
  // would overwrite this one.
  level.look.scenerySeed = 1111;
  level.scatter = {.trees = 36, .pines = 12, .rocks = 16, .houses = 4, .seed = 1111};
  level.props = {{PropKind::Rock, {140.0f, 0.0f, 520.0f}, 2.5f, 0.0f},
                 {PropKind::Tower, {360.0f, 0.0f, 560.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  // A reference, not a copy: pieces added to a copy would be missing from the returned level.
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 72.0f);
  ride.approach(60.0f, 90.0f, 40.0f)
      .station("PlatformA", "Grand Central", kRightSide,
               {{"Finn", 0}, {"Gia", 1}, {"Hugo", 2}, {"Iris", 3}});

  course.straight(40.0f).name("Track05").curve(50.0f, -90.0f);
  ride.on("Track05", {{triggers::kLoopSound, 10.0f}});
  ride.liftHill("FirstUp", 80.0f, 16.0f, {triggers::kCam2, 20.0f});
  ride.checkedCrest("FirstCrest", 15.0f, 3.0f);
  ride.plunge("FirstDown", 60.0f, 16.0f, {triggers::kCam3, 3.0f}).runOut("Track10", 60.0f, 10.0f);
  // The player can switch from 20 m into this piece, which leaves the whole 120 m of Junction
  // before the points at its end.
  ride.on("Track10", {{triggers::kCanSwitch, 20.0f}});
  course.straight(120.0f).name("Junction");
  ride.on("Junction", {{triggers::kCam1, 60.0f}});

  course.curve(60.0f, 45.0f).name("RightWay").straight(60.0f);
  // Position 1, Spur01, is where the points start and position 0, RightWay, is where the ride goes
  // on. RightWay is the curve, not the straight behind it, because a position names the first
  // piece after the points.
  ride.points({"Junction", {"RightWay", "Spur01"}, 1, 0});
  // The prefix alone would number the first piece Spur01 as well, but only name() also marks it as
  // named.
  ride.spurAcross(CourseData("Spur")
                      .branchFrom("Junction")
                      .curve(60.0f, -40.0f)
                      .name("Spur01")
                      .straight(150.0f)
                      .name("Spur02"),
                  {.name = "QuarryLine",
                   .length = 90.0f,
                   .stopAt = 66.0f,
                   .crossing = {"Spur02", 70.0f, 80.0f, 45.0f}});
  ride.on("RightWay", {{triggers::kCam0, 25.0f}});
  ride.hairpin({.approachLength = 80.0f,
                .radius = 13.0f,
                .exitLength = 100.0f,
                .safeSpeed = 40.0f,
                .sideCamera = triggers::kCam2});
  ride.approach(50.0f, -90.0f, 50.0f).station("PlatformB", "Quarry Top", kRightSide);

  course.straight(50.0f).curve(60.0f, -90.0f);
  ride.liftHill("SecondUp", 70.0f, 14.0f, {triggers::kCam1, 20.0f});
  ride.checkedCrest("SecondCrest", 15.0f, 3.0f);
  ride.plunge("SecondDown", 60.0f, 14.0f, {triggers::kCam4, 3.0f});
  course.straight(60.0f).name("Track25").curve(50.0f, 90.0f).straight(40.0f);
  ride.on("Track25", {{triggers::kCam0, 20.0f}, {triggers::kCalmSound, 40.0f}});
  ride.station("PlatformC", "Far Reach", kLeftSide);

  course.straight(60.0f);
  ride.homeBend(60.0f, 90.0f, 80.0f, 50.0f).parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
