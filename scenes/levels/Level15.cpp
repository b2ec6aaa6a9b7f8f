#include "scenes/levels/Levels.h"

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
  constexpr float kHairpinSafe = 40.0f;
  level.safeSpeed = kHairpinSafe;
  level.cars = 4;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(60.0f).name("ParkGate").straight(40.0f);
  course.lift().climb(80.0f, 18.0f).name("FirstUp").cruise().straight(15.0f).name("FirstCrest");
  course.drop().climb(70.0f, -18.0f).name("FirstDown").cruise().straight(40.0f);
  course.curve(60.0f, -90.0f).straight(60.0f).straight(180.0f).name("CrossingRun");
  course.curve(50.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(40.0f).straight(100.0f).name("Junction");
  course.curve(60.0f, 60.0f).name("RightWay").straight(60.0f);
  course.straight(60.0f).name("HairpinApproach");
  course.curve(14.0f, -180.0f).name("Hairpin").straight(80.0f).name("HairpinExit");
  course.curve(50.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformC").cruise();
  course.straight(40.0f);
  course.lift().climb(90.0f, 20.0f).name("SecondUp").cruise().straight(15.0f).name("SecondCrest");
  course.drop().climb(80.0f, -20.0f).name("SecondDown").cruise().straight(30.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformD").cruise();
  course.straight(40.0f).curve(50.0f, 90.0f).name("HomeBend").straight(40.0f);
  course.station().straight(60.0f).name("Parking");

  CourseData viaduct("Viaduct");
  viaduct.branchFrom("Junction").curve(60.0f, -60.0f);
  viaduct.lift().climb(60.0f, 10.0f).name("ViaductRamp").cruise().straight(45.0f).name("Viaduct");
  level.branches.push_back(viaduct);
  level.trackSwitch = SwitchData{"Junction", {"Viaduct01", "RightWay"}, 0, 1};

  SceneryTrackData fallen;
  fallen.course = CourseData("FallenSpan");
  TrackShape broken = TrackShape::straight(22.0f);
  broken.rise = -8.0f;
  broken.startPitchDegrees = -22.0f;
  broken.endPitchDegrees = -22.0f;
  fallen.course.branchFrom("Viaduct").gap(14.0f).add(broken);
  level.sceneryTracks.push_back(fallen);

  OtherCartData works;
  works.course = CourseData("AiTrack");
  works.course.across({"CrossingRun", 100.0f, 90.0f, 29.0f});
  works.course.drive({30.0f, 2500.0f, 30.0f, 3000.0f}).straight(150.0f);
  works.course.drive({0.0f, 2500.0f, 0.0f, 3000.0f}).straight(30.0f);
  level.otherCart = works;

  WaitingTrainData family;
  family.course = CourseData("ParkLoop");
  family.course.from({100.0f, 1.0f, 40.0f}, 90.0f).drive({40.0f, 2500.0f, 40.0f, 3000.0f});
  family.course.straight(80.0f).curve(25.0f, -180.0f).straight(80.0f).curve(25.0f, -180.0f);
  family.course.closeLoop();
  family.releasePiece = "ParkGate";
  level.waitingTrain = family;

  const int hairpin = couplingStrengthFor(14.0f, kHairpinSafe, level.carSpacing);
  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("cam2Trigger", "ParkGate", 10.0f);
  level.trigger("cam0Trigger", "Track06", 10.0f);
  level.trigger("exitedAnimOnUpwards", "FirstUp", 2.0f);
  level.trigger("cam1Trigger", "FirstUp", 20.0f);
  level.trigger("speedCheck", "FirstCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "FirstDown", 1.0f);
  level.trigger("cam3Trigger", "FirstDown", 3.0f);
  level.trigger("cam0Trigger", "Track10", 20.0f);
  level.trigger("AiBrakeTrigger1", "CrossingRun", 20.0f);
  level.trigger("cam2Trigger", "CrossingRun", 40.0f);
  level.trigger("cam0Trigger", "CrossingRun", 130.0f);
  level.trigger("idleLoopTrigger", "Track15", 10.0f);
  level.trigger("canSwitch", "Junction", 10.0f);
  level.trigger("cam1Trigger", "Junction", 50.0f);
  level.trigger("cannotSwitch", "RightWay", 6.0f);
  level.trigger("cannotSwitch", "Viaduct01", 6.0f);
  level.trigger("exitedAnimOnUpwards", "ViaductRamp", 2.0f);
  level.trigger("levelFailedTrigger", "Viaduct", 28.0f);
  level.trigger("cam0Trigger", "RightWay", 25.0f);
  level.couplings("HairpinApproach", -30.0f, hairpin);
  level.trigger("cam2Trigger", "HairpinApproach", -15.0f);
  level.couplings("HairpinExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "HairpinExit", 35.0f);
  level.trigger("idleNonLoopTrigger", "Track27", 10.0f);
  level.trigger("exitedAnimOnUpwards", "SecondUp", 2.0f);
  level.trigger("cam1Trigger", "SecondUp", 20.0f);
  level.trigger("speedCheck", "SecondCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "SecondDown", 1.0f);
  level.trigger("cam4Trigger", "SecondDown", 3.0f);
  level.trigger("cam0Trigger", "Track31", 10.0f);
  level.landings.push_back({"Viaduct", 20.0f, 80.0f, 30.0f});

  level.stations.push_back({"Grand Gate",
                            "PlatformA",
                            16.0f,
                            30.0f,
                            1,
                            {{"Uli", 0}, {"Vera", 1}, {"Walt", 2}, {"Xena", 3}}});
  level.stations.push_back({"Crossing Point", "PlatformB", 16.0f, 30.0f, -1, {}});
  level.stations.push_back({"Hairpin Heights", "PlatformC", 16.0f, 30.0f, 1, {}});
  level.stations.push_back({"Last Stop", "PlatformD", 16.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 16.0f, 25.0f, -1};

  level.paceAt("TrackMain", 0.0f, 78.0f)
      .holdAt("CrossingRun", 24.0f, 35.0f, 78.0f)
      .paceAt("HairpinApproach", -60.0f, kHairpinSafe - 5.0f)
      .paceAt("HairpinExit", 15.0f, 78.0f)
      .paceAt("HomeBend", 0.0f, 50.0f);

  level.countdown = {3, 30};
  level.look = moods::sunset();
  level.look.scenerySeed = 1515;
  level.scatter = {40, 14, 16, 6, 1515};
  level.props = {{PropKind::Tent, {140.0f, 0.0f, 65.0f}, 1.2f, 0.0f},
                 {PropKind::Flag, {90.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Flag, {190.0f, 0.0f, 105.0f}, 1.0f, 0.0f},
                 {PropKind::Tower, {300.0f, 0.0f, 200.0f}, 1.3f, 0.0f},
                 {PropKind::Lamp, {560.0f, 0.0f, 300.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
