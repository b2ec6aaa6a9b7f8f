#include "scenes/levels/Levels.h"

namespace cc {

// The other cart without warning. A ridge with a speed check on its crest,
// then a long straight where the works cart wakes silently and crosses 100 m
// ahead, timed for a train that keeps on at 65. The wide view shows it
// coming; the careful driver stops and lets it by.
LevelData level09() {
  LevelData level;
  level.number = 9;
  level.title = "Blind Crossing";
  level.teaches = "the other cart without warning";
  level.safeSpeed = 89.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, -90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(60.0f).curve(50.0f, 90.0f);
  course.lift().climb(80.0f, 18.0f).name("RidgeUp").cruise().straight(20.0f).name("RidgeCrest");
  course.drop().climb(70.0f, -18.0f).name("RidgeDown").cruise().straight(80.0f);
  course.curve(60.0f, 90.0f).straight(60.0f).straight(180.0f).name("CrossingRun");
  course.curve(60.0f, -90.0f).straight(60.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(40.0f).curve(60.0f, -90.0f).straight(200.0f).name("ForestStraight");
  course.curve(50.0f, -90.0f).name("HomeBend").straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  OtherCartData works;
  works.course = CourseData("AiTrack");
  works.course.across({"CrossingRun", 120.0f, -90.0f, 45.0f});
  works.course.drive({30.0f, 2500.0f, 30.0f, 3000.0f}).straight(150.0f);
  works.course.drive({0.0f, 2500.0f, 0.0f, 3000.0f}).straight(30.0f);
  level.otherCart = works;

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 20.0f);
  level.trigger("exitedAnimOnUpwards", "RidgeUp", 2.0f);
  level.trigger("cam2Trigger", "RidgeUp", 20.0f);
  level.trigger("speedCheck", "RidgeCrest", 4.0f);
  level.trigger("cam3Trigger", "RidgeCrest", 12.0f);
  level.trigger("exitedAnimDownUpwards", "RidgeDown", 1.0f);
  level.trigger("cam0Trigger", "Track10", 20.0f);
  level.trigger("AiBrakeTrigger1", "CrossingRun", 20.0f);
  level.trigger("cam1Trigger", "CrossingRun", 40.0f);
  level.trigger("cam0Trigger", "CrossingRun", 150.0f);
  level.trigger("idleNonLoopTrigger", "ForestStraight", 50.0f);

  level.stations.push_back(
      {"Quarry Gate", "PlatformA", 12.0f, 30.0f, 1, {{"Yan", 0}, {"Zoe", 1}, {"Abe", 2}}});
  level.stations.push_back({"Pine Halt", "PlatformB", 12.0f, 30.0f, -1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 65.0f)
      .holdAt("CrossingRun", 24.0f, 51.0f, 65.0f)
      .paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {2, 45};
  level.look = moods::dusk();
  level.scatter = {20, 30, 12, 2, 909};
  level.props = {{PropKind::Lamp, {-36.0f, 0.0f, 470.0f}, 1.0f, 0.0f},
                 {PropKind::Lamp, {-24.0f, 0.0f, 490.0f}, 1.0f, 0.0f},
                 {PropKind::Rock, {-300.0f, 0.0f, 300.0f}, 3.0f, 0.0f}};
  return level;
}

}  // namespace cc
