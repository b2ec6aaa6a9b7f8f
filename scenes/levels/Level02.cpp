#include "scenes/levels/Levels.h"

namespace cc {

// The track switch. The points ahead are set for a spur that runs across a
// works line; the lesson holds the ride and has the player press the switch
// button, which sets them for the station. One station, then a small hill
// home.
LevelData level02() {
  LevelData level;
  level.number = 2;
  level.title = "Points Ahead";
  level.teaches = "the track switch";
  level.safeSpeed = 100.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 45.0f).straight(110.0f).name("SwitchApproach");
  course.curve(50.0f, 60.0f).name("RightWay").straight(90.0f);
  course.station().straight(60.0f).name("Platform").cruise();
  course.curve(45.0f, 90.0f).straight(200.0f).name("LongStraight").curve(45.0f, 90.0f);
  course.lift().climb(70.0f, 6.0f).name("HillUp").drop().climb(70.0f, -6.0f).name("HillDown");
  course.cruise().straight(170.0f).curve(60.0f, -60.0f).name("HomeBend");
  course.station().straight(60.0f).name("Parking");

  CourseData wrongWay("WrongWay");
  wrongWay.branchFrom("SwitchApproach").curve(50.0f, -40.0f).straight(200.0f);
  level.branches.push_back(wrongWay);
  level.trackSwitch = SwitchData{"SwitchApproach", {"WrongWay01", "RightWay"}, 0, 1};

  SceneryTrackData worksLine;
  worksLine.course = CourseData("WorksLine");
  worksLine.course.across({"WrongWay02", 60.0f, 90.0f, 40.0f}).straight(80.0f);
  level.sceneryTracks.push_back(worksLine);

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("canSwitch", "SwitchApproach", 20.0f);
  level.trigger("cam2Trigger", "SwitchApproach", 40.0f);
  level.trigger("breakTrigger", "SwitchApproach", 70.0f);
  level.trigger("cannotSwitch", "RightWay", 6.0f);
  level.trigger("cannotSwitch", "WrongWay01", 6.0f);
  level.trigger("trackCrossedTrigger", "WrongWay02", 55.0f);
  level.trigger("cam0Trigger", "RightWay", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 20.0f);
  level.trigger("cam1Trigger", "LongStraight", 30.0f);
  level.trigger("idleNonLoopTrigger", "LongStraight", 90.0f);
  level.trigger("cam0Trigger", "LongStraight", 150.0f);
  level.trigger("exitedAnimOnUpwards", "HillUp", 2.0f);
  level.trigger("cam3Trigger", "HillUp", 40.0f);
  level.trigger("exitedAnimDownUpwards", "HillDown", 1.0f);
  level.trigger("cam0Trigger", "Track12", 10.0f);

  level.stations.push_back(
      {"Meadow", "Platform", 12.0f, 30.0f, 1, {{"Ann", 0}, {"Ben", 1}, {"Cleo", 2}}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 60.0f).paceAt("HomeBend", 0.0f, 40.0f);

  level.countdown = {2, 15};
  level.look = moods::brightNoon();
  level.scatter = {30, 0, 10, 5, 202};
  level.props = {{PropKind::House, {150.0f, 0.0f, 250.0f}, 1.2f, 20.0f},
                 {PropKind::House, {165.0f, 0.0f, 262.0f}, 1.0f, 35.0f},
                 {PropKind::Flag, {10.0f, 0.0f, 10.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
