#include "scenes/levels/Levels.h"

namespace cc {

// The other cart twice. The track runs north, turns round a wide U and comes
// back south; one works line crosses both legs. The works cart wakes as the
// train starts up the first leg and crawls across: a train that waits for it
// at the first crossing meets it again at the second. After the U a hairpin
// with weak couplings.
LevelData level13() {
  LevelData level;
  level.number = 13;
  level.title = "Double Trouble";
  level.teaches = "the other cart twice";
  constexpr float kHairpinSafe = 40.0f;
  level.safeSpeed = kHairpinSafe;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(30.0f).curve(60.0f, -90.0f).straight(230.0f).name("LegOne");
  course.curve(40.0f, 180.0f).name("TheU").straight(230.0f).name("LegTwo");
  course.curve(50.0f, -90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(30.0f).curve(60.0f, 90.0f).straight(80.0f).name("HairpinApproach");
  course.curve(13.0f, -180.0f).name("Hairpin").straight(100.0f).name("HairpinExit");
  course.curve(50.0f, 90.0f).straight(30.0f);
  course.station().straight(60.0f).name("PlatformC").cruise();
  course.straight(40.0f).curve(50.0f, 90.0f).name("HomeBend").straight(40.0f);
  course.station().straight(60.0f).name("Parking");

  // A crawler: 17 km/h across both legs, 80 m apart.
  OtherCartData works;
  works.course = CourseData("AiTrack");
  works.course.across({"LegOne", 120.0f, 90.0f, 28.5f});
  works.course.drive({17.0f, 2500.0f, 17.0f, 3000.0f}).straight(160.0f);
  works.course.drive({0.0f, 2500.0f, 0.0f, 3000.0f}).straight(30.0f);
  level.otherCart = works;

  const int hairpin = couplingStrengthFor(13.0f, kHairpinSafe, level.carSpacing);
  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 10.0f);
  level.trigger("AiBrakeTrigger1", "LegOne", 20.0f);
  level.trigger("cam2Trigger", "LegOne", 45.0f);
  level.trigger("cam0Trigger", "LegOne", 140.0f);
  level.trigger("cam1Trigger", "TheU", 20.0f);
  level.trigger("cam1Trigger", "LegTwo", 40.0f);
  level.trigger("cam0Trigger", "LegTwo", 130.0f);
  level.couplings("HairpinApproach", -30.0f, hairpin);
  level.trigger("cam2Trigger", "HairpinApproach", -15.0f);
  level.couplings("HairpinExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "HairpinExit", 35.0f);
  level.trigger("idleNonLoopTrigger", "HairpinExit", 60.0f);

  level.stations.push_back(
      {"Twin Gates", "PlatformA", 12.0f, 30.0f, 1, {{"Ned", 0}, {"Ola", 1}, {"Pim", 2}}});
  level.stations.push_back({"Crossroads", "PlatformB", 12.0f, 30.0f, -1, {}});
  level.stations.push_back({"Hairpin Halt", "PlatformC", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 70.0f)
      .holdAt("LegOne", 24.0f, 34.5f, 70.0f)
      .holdAt("LegTwo", 20.0f, 114.5f, 70.0f)
      .paceAt("HairpinApproach", -60.0f, kHairpinSafe - 5.0f)
      .paceAt("HairpinExit", 15.0f, 70.0f)
      .paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {3, 0};
  level.look = moods::night();
  level.scatter = {26, 10, 10, 4, 1313};
  level.props = {{PropKind::Lamp, {272.0f, 0.0f, 291.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {288.0f, 0.0f, 309.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {352.0f, 0.0f, 291.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {368.0f, 0.0f, 309.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {200.0f, 0.0f, 110.0f}, 1.0f, 0.0f},
                 {PropKind::Tower, {320.0f, 0.0f, 250.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
