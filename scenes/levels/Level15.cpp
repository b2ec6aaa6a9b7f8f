/*
 * Builds the data of one level with a longer train, four stations and two courses that meet the
 * player's: the works line and the branch at the points. The settings are filled in first, then
 * the track is laid strictly in ride order through the Ride and the course reference, both working
 * on the same LevelData. Distances in cues and crossings count from the start of the named piece,
 * so splitting or lengthening a piece shifts what they mean.
 */
#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The finale: the longest course, four stations and every hazard of the game
// in turn. The park's family coaster wakes as the train leaves the first
// station; a speed check tops the first hill; the works cart crosses
// unannounced; the points are set for the broken viaduct; a hairpin's
// couplings break above 40; a last speed check before the final drop.
LevelData level15() {
  LevelData level;
  level.number = 15;
  level.title = "Grand Finale";
  level.teaches = "the finale";
  level.countdown = {3, 30};
  level.look = moods::sunset();
  level.landscape = "mountains river";
  // Replaces the seed 43 that sunset() sets, so it has to stay below the assignment of the mood.
  level.look.scenerySeed = 1515;
  level.scatter = {.trees = 40, .pines = 14, .rocks = 16, .houses = 6, .seed = 1515};
  level.props = {{PropKind::Tent, {140.0f, 0.0f, 65.0f}, 1.2f, 0.0f},
                 {PropKind::Flag, {90.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {190.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Tower, {300.0f, 0.0f, 200.0f}, 1.3f, 0.0f},
                 {PropKind::Lamp, {560.0f, 0.0f, 300.0f}, 1.0f, 0.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  // The default is three cars. At the default spacing of 4 m the last of four stands 12 m behind
  // the lead car, and all of them have to fit on the first piece.
  ride.train(4);
  ride.leaveStart(60.0f, 78.0f);
  ride.approach(60.0f, 90.0f, 40.0f)
      .station("PlatformA", "Grand Gate", kRightSide,
               {{"Uli", 0}, {"Vera", 1}, {"Walt", 2}, {"Xena", 3}});

  ride.parkGate({100.0f, 1.0f, 40.0f}, 12.0f);
  course.straight(40.0f).name("Track06");
  ride.on("Track06", {{triggers::kCam0, 10.0f}});
  ride.liftHill("FirstUp", 80.0f, 18.0f, {triggers::kCam1, 20.0f});
  ride.checkedCrest("FirstCrest", 15.0f, 3.0f);
  ride.plunge("FirstDown", 70.0f, 18.0f, {triggers::kCam3, 3.0f}).runOut("Track10", 40.0f, 20.0f);
  // Two straights in a row, so that CrossingRun begins 60 m after the curve: the crossing at 100 m
  // on it lies 160 m from the bend.
  course.curve(60.0f, -90.0f).straight(60.0f).straight(180.0f).name("CrossingRun");
  // The cart meets the track 29 m along its own course and counts as clear at 35 m, 6 m further
  // on. If one of the two moves, the other has to move with it.
  ride.crossingTraffic({.crossing = {"CrossingRun", 100.0f, 90.0f, 29.0f},
                        .speed = 30.0f,
                        .run = 150.0f,
                        .clearAt = 35.0f});
  ride.on("CrossingRun", {{triggers::kCam2, 40.0f}, {triggers::kCam0, 130.0f}});
  course.curve(50.0f, 90.0f).straight(40.0f).name("Track15");
  ride.on("Track15", {{triggers::kLoopSound, 10.0f}});
  ride.station("PlatformB", "Crossing Point", kLeftSide);

  // Split so that distances count from the start of Junction: the switch is free 10 m in, which
  // leaves 90 m to the points at its end.
  course.straight(40.0f).straight(100.0f).name("Junction");
  ride.on("Junction", {{triggers::kCanSwitch, 10.0f}, {triggers::kCam1, 50.0f}});
  course.curve(60.0f, 60.0f).name("RightWay").straight(60.0f);
  // Here the wrong way is listed first, so the points start at 0 and the right position is 1. The
  // viaduct is named before the next call adds it, as positions are plain strings.
  ride.points({"Junction", {"Viaduct01", "RightWay"}, 0, 1});
  ride.oldViaduct("Junction", -60.0f, 60.0f);
  ride.on("RightWay", {{triggers::kCam0, 25.0f}});
  ride.hairpin({.approachLength = 60.0f,
                .radius = 14.0f,
                .degrees = -180.0f,
                .exitLength = 80.0f,
                .safeSpeed = 40.0f,
                .sideCamera = triggers::kCam2});
  ride.approach(50.0f, 90.0f, 40.0f).station("PlatformC", "Hairpin Heights", kRightSide);

  course.straight(40.0f).name("Track27");
  ride.on("Track27", {{triggers::kCalmSound, 10.0f}});
  ride.liftHill("SecondUp", 90.0f, 20.0f, {triggers::kCam1, 20.0f});
  ride.checkedCrest("SecondCrest", 15.0f, 3.0f);
  ride.plunge("SecondDown", 80.0f, 20.0f, {triggers::kCam4, 3.0f}).runOut("Track31", 30.0f, 10.0f);
  ride.approach(60.0f, 90.0f, 40.0f).station("PlatformD", "Last Stop", kRightSide);

  course.straight(40.0f);
  ride.homeBend(50.0f, 90.0f, 40.0f, 50.0f).parkUnderShed(kLeftSide);
  return level;
}

}  // namespace cc
