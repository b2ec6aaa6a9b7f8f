#include "scenes/levels/Levels.h"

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
  constexpr float kHairpinSafe = 45.0f;
  level.safeSpeed = kHairpinSafe;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(60.0f).name("ParkGate").straight(120.0f).name("FairgroundStraight");
  course.curve(60.0f, -90.0f).straight(80.0f).straight(100.0f).name("HairpinApproach");
  course.curve(14.0f, -180.0f).name("Hairpin").straight(100.0f).name("HairpinExit");
  course.curve(60.0f, 90.0f).straight(60.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(60.0f).curve(50.0f, 90.0f).straight(150.0f).name("LakeStraight");
  course.curve(50.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformC").cruise();
  course.straight(60.0f).curve(60.0f, -90.0f).straight(100.0f);
  course.curve(50.0f, -90.0f).name("HomeBend").straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  WaitingTrainData family;
  family.course = CourseData("ParkLoop");
  family.course.from({150.0f, 1.0f, 40.0f}, 90.0f).drive({40.0f, 2500.0f, 40.0f, 3000.0f});
  family.course.straight(80.0f).curve(25.0f, -180.0f).straight(80.0f).curve(25.0f, -180.0f);
  family.course.closeLoop();
  family.cars = 2;
  family.startDistance = 20.0f;
  family.releasePiece = "ParkGate";
  level.waitingTrain = family;

  const int hairpin = couplingStrengthFor(14.0f, kHairpinSafe, level.carSpacing);
  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("cam2Trigger", "ParkGate", 10.0f);
  level.trigger("idleLoopTrigger", "FairgroundStraight", 20.0f);
  level.trigger("cam0Trigger", "FairgroundStraight", 90.0f);
  level.couplings("HairpinApproach", -30.0f, hairpin);
  level.trigger("cam1Trigger", "HairpinApproach", -15.0f);
  level.couplings("HairpinExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "HairpinExit", 35.0f);
  level.trigger("idleNonLoopTrigger", "LakeStraight", 60.0f);
  level.trigger("cam2Trigger", "LakeStraight", 100.0f);
  level.trigger("cam0Trigger", "Track18", 10.0f);

  level.stations.push_back({"Main Gate",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            1,
                            {{"Bea", 0}, {"Cal", 1}, {"Dev", 2}, {"Eve", 3}}});
  level.stations.push_back({"Funfair", "PlatformB", 12.0f, 30.0f, -1, {}});
  level.stations.push_back({"Lakeside", "PlatformC", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, -1};

  level.paceAt("TrackMain", 0.0f, 70.0f)
      .paceAt("HairpinApproach", -60.0f, kHairpinSafe - 5.0f)
      .paceAt("HairpinExit", 15.0f, 70.0f)
      .paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {3, 0};
  level.look = moods::brightNoon();
  level.look.scenerySeed = 1010;
  level.scatter = {30, 0, 6, 6, 1010};
  level.props = {{PropKind::Tent, {190.0f, 0.0f, 65.0f}, 1.2f, 0.0f},
                 {PropKind::Flag, {140.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {240.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Tent, {300.0f, 0.0f, 230.0f}, 1.0f, 0.0f},
                 {PropKind::Tent, {230.0f, 0.0f, 235.0f}, 0.9f, 0.0f},
                 {PropKind::Tower, {130.0f, 0.0f, 330.0f}, 1.2f, 0.0f},
                 {PropKind::Lamp, {180.0f, 0.0f, 140.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
