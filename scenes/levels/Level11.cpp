#include "scenes/levels/Levels.h"

namespace cc {

// Everything at once: two climbs with speed checks on their crests, points
// set for a spur that runs across the quarry line, a hairpin whose couplings
// break above 40, and three stations against the clock.
LevelData level11() {
  LevelData level;
  level.number = 11;
  level.title = "Grand Tour";
  level.teaches = "everything at once";
  constexpr float kHairpinSafe = 40.0f;
  level.safeSpeed = kHairpinSafe;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(40.0f).curve(50.0f, -90.0f);
  course.lift().climb(80.0f, 16.0f).name("FirstUp").cruise().straight(15.0f).name("FirstCrest");
  course.drop().climb(60.0f, -16.0f).name("FirstDown").cruise().straight(60.0f);
  course.straight(120.0f).name("Junction");
  course.curve(60.0f, 45.0f).name("RightWay").straight(60.0f);
  course.straight(80.0f).name("HairpinApproach");
  course.curve(13.0f, 180.0f).name("Hairpin").straight(100.0f).name("HairpinExit");
  course.curve(50.0f, -90.0f).straight(50.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(50.0f).curve(60.0f, -90.0f);
  course.lift().climb(70.0f, 14.0f).name("SecondUp").cruise().straight(15.0f).name("SecondCrest");
  course.drop().climb(60.0f, -14.0f).name("SecondDown").cruise().straight(60.0f);
  course.curve(50.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformC").cruise();
  course.straight(60.0f).curve(60.0f, 90.0f).name("HomeBend").straight(80.0f);
  course.station().straight(60.0f).name("Parking");

  CourseData spur("Spur");
  spur.branchFrom("Junction").curve(60.0f, -40.0f).straight(150.0f);
  level.branches.push_back(spur);
  level.trackSwitch = SwitchData{"Junction", {"RightWay", "Spur01"}, 1, 0};

  SceneryTrackData quarryLine;
  quarryLine.course = CourseData("QuarryLine");
  quarryLine.course.across({"Spur02", 70.0f, 80.0f, 45.0f}).straight(90.0f);
  level.sceneryTracks.push_back(quarryLine);

  const int hairpin = couplingStrengthFor(13.0f, kHairpinSafe, level.carSpacing);
  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 10.0f);
  level.trigger("exitedAnimOnUpwards", "FirstUp", 2.0f);
  level.trigger("cam2Trigger", "FirstUp", 20.0f);
  level.trigger("speedCheck", "FirstCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "FirstDown", 1.0f);
  level.trigger("cam3Trigger", "FirstDown", 3.0f);
  level.trigger("cam0Trigger", "Track10", 10.0f);
  level.trigger("canSwitch", "Track10", 20.0f);
  level.trigger("cam1Trigger", "Junction", 60.0f);
  level.trigger("cannotSwitch", "RightWay", 6.0f);
  level.trigger("cannotSwitch", "Spur01", 6.0f);
  level.trigger("trackCrossedTrigger", "Spur02", 66.0f);
  level.trigger("cam0Trigger", "RightWay", 25.0f);
  level.couplings("HairpinApproach", -30.0f, hairpin);
  level.trigger("cam2Trigger", "HairpinApproach", -15.0f);
  level.couplings("HairpinExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "HairpinExit", 35.0f);
  level.trigger("exitedAnimOnUpwards", "SecondUp", 2.0f);
  level.trigger("cam1Trigger", "SecondUp", 20.0f);
  level.trigger("speedCheck", "SecondCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "SecondDown", 1.0f);
  level.trigger("cam4Trigger", "SecondDown", 3.0f);
  level.trigger("cam0Trigger", "Track25", 20.0f);
  level.trigger("idleNonLoopTrigger", "Track25", 40.0f);

  level.stations.push_back({"Grand Central",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            1,
                            {{"Finn", 0}, {"Gia", 1}, {"Hugo", 2}, {"Iris", 3}}});
  level.stations.push_back({"Quarry Top", "PlatformB", 12.0f, 30.0f, 1, {}});
  level.stations.push_back({"Far Reach", "PlatformC", 12.0f, 30.0f, -1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 72.0f)
      .paceAt("HairpinApproach", -60.0f, kHairpinSafe - 5.0f)
      .paceAt("HairpinExit", 15.0f, 72.0f)
      .paceAt("HomeBend", 0.0f, 50.0f);

  level.countdown = {3, 0};
  level.look = moods::goldenAfternoon();
  level.look.scenerySeed = 1111;
  level.scatter = {36, 12, 16, 4, 1111};
  level.props = {{PropKind::Rock, {140.0f, 0.0f, 520.0f}, 2.5f, 0.0f},
                 {PropKind::Tower, {360.0f, 0.0f, 560.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
