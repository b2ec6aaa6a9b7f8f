#include "scenes/levels/Levels.h"

namespace cc {

// The mountain: a long chain lift, a plunge, a climbing turn up to the high
// station, and points there set for the old trestle that ends in thin air.
// The right way drops 24 m past a speed check to the valley hairpin, whose
// couplings break above 45; a last hill with its own check on the way home.
LevelData level14() {
  LevelData level;
  level.number = 14;
  level.title = "Mountain Pass";
  level.teaches = "mountain";
  constexpr float kHairpinSafe = 45.0f;
  level.safeSpeed = kHairpinSafe;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(40.0f);
  course.lift().climb(100.0f, 28.0f).name("MountainLift").cruise().straight(20.0f).name("Summit");
  course.drop().climb(90.0f, -20.0f).name("FirstPlunge").cruise().straight(30.0f);
  course.lift().spiral(30.0f, 180.0f, 16.0f).name("ClimbingTurn").cruise().straight(40.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(100.0f).name("Junction");
  course.curve(50.0f, -90.0f).name("RightWay").straight(20.0f).name("Brink");
  course.drop().climb(100.0f, -24.0f).name("BigDrop").cruise().straight(40.0f);
  course.straight(60.0f).name("HairpinApproach");
  course.curve(15.0f, 180.0f).name("Hairpin").straight(80.0f).name("HairpinExit");
  course.curve(60.0f, -90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformC").cruise();
  course.straight(60.0f);
  course.lift().climb(80.0f, 18.0f).name("LastHill").cruise().straight(15.0f).name("LastCrest");
  course.drop().climb(70.0f, -18.0f).name("LastDrop").cruise().straight(40.0f);
  course.curve(50.0f, -90.0f).name("HomeBend").straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  CourseData trestle("Trestle", "Trestle");
  trestle.branchFrom("Junction").straight(80.0f);
  level.branches.push_back(trestle);
  level.trackSwitch = SwitchData{"Junction", {"RightWay", "Trestle"}, 1, 0};

  SceneryTrackData fallen;
  fallen.course = CourseData("FallenTrestle");
  TrackShape broken = TrackShape::straight(24.0f);
  broken.rise = -14.0f;
  broken.startPitchDegrees = -30.0f;
  broken.endPitchDegrees = -30.0f;
  fallen.course.branchFrom("Trestle").gap(12.0f).add(broken);
  level.sceneryTracks.push_back(fallen);

  const int hairpin = couplingStrengthFor(15.0f, kHairpinSafe, level.carSpacing);
  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 10.0f);
  level.trigger("exitedAnimOnUpwards", "MountainLift", 2.0f);
  level.trigger("cam2Trigger", "MountainLift", 30.0f);
  level.trigger("speedCheck", "Summit", 4.0f);
  level.trigger("cam3Trigger", "Summit", 12.0f);
  level.trigger("exitedAnimDownUpwards", "FirstPlunge", 1.0f);
  level.trigger("cam1Trigger", "ClimbingTurn", 10.0f);
  level.trigger("exitedAnimOnUpwards", "ClimbingTurn", 12.0f);
  level.trigger("cam0Trigger", "Track11", 10.0f);
  level.trigger("canSwitch", "Junction", 10.0f);
  level.trigger("cam2Trigger", "Junction", 50.0f);
  level.trigger("cannotSwitch", "RightWay", 6.0f);
  level.trigger("cannotSwitch", "Trestle", 6.0f);
  level.trigger("levelFailedTrigger", "Trestle", 55.0f);
  level.trigger("speedCheck", "Brink", 4.0f);
  level.trigger("cam4Trigger", "Brink", 12.0f);
  level.trigger("exitedAnimDownUpwards", "BigDrop", 1.0f);
  level.trigger("cam0Trigger", "Track17", 10.0f);
  level.couplings("HairpinApproach", -30.0f, hairpin);
  level.trigger("cam1Trigger", "HairpinApproach", -15.0f);
  level.couplings("HairpinExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "HairpinExit", 35.0f);
  level.trigger("idleNonLoopTrigger", "Track22", 10.0f);
  level.trigger("exitedAnimOnUpwards", "LastHill", 2.0f);
  level.trigger("cam2Trigger", "LastHill", 20.0f);
  level.trigger("speedCheck", "LastCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "LastDrop", 1.0f);
  level.trigger("cam3Trigger", "LastDrop", 3.0f);
  level.trigger("cam0Trigger", "Track28", 10.0f);
  level.landings.push_back({"Trestle", 45.0f, 90.0f, 30.0f});

  level.stations.push_back({"Base Camp",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            1,
                            {{"Quincy", 0}, {"Rhea", 1}, {"Sol", 2}, {"Tara", 3}}});
  level.stations.push_back({"High Ledge", "PlatformB", 12.0f, 30.0f, -1, {}});
  level.stations.push_back({"Valley Floor", "PlatformC", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, -1};

  level.paceAt("TrackMain", 0.0f, 70.0f)
      .paceAt("HairpinApproach", -60.0f, kHairpinSafe - 5.0f)
      .paceAt("HairpinExit", 15.0f, 70.0f)
      .paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {3, 0};
  level.look = moods::snow();
  level.scatter = {0, 50, 24, 2, 1414};
  level.props = {{PropKind::Rock, {330.0f, 0.0f, 90.0f}, 5.0f, 0.0f},
                 {PropKind::Rock, {280.0f, 0.0f, 150.0f}, 4.0f, 30.0f},
                 {PropKind::Rock, {215.0f, 0.0f, -60.0f}, 3.5f, 0.0f}};
  return level;
}

}  // namespace cc
