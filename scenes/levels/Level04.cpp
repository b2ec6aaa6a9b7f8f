#include "scenes/levels/Levels.h"

namespace cc {

// Safe speed. A chain lift takes the train 22 m up to a crest where the track
// checks the speed set before the steep drop: 90 or more and the ride is
// over. Then two stations and a small hill.
LevelData level04() {
  LevelData level;
  level.number = 4;
  level.title = "Speed Trap";
  level.teaches = "safe speed";
  level.safeSpeed = 89.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(50.0f, 90.0f).straight(40.0f);
  course.lift().climb(80.0f, 22.0f).name("LiftHill").cruise().straight(25.0f).name("Crest");
  course.drop().climb(70.0f, -22.0f).name("BigDrop").cruise().straight(60.0f);
  course.curve(60.0f, 90.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.curve(60.0f, 90.0f).straight(140.0f).name("FarmStraight").curve(50.0f, -90.0f);
  course.lift().climb(60.0f, 8.0f).name("HumpUp").drop().climb(60.0f, -8.0f).name("HumpDown");
  course.cruise().curve(50.0f, -90.0f).straight(60.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.curve(50.0f, 90.0f).straight(100.0f).curve(60.0f, 90.0f).name("HomeBend");
  course.straight(50.0f);
  course.station().straight(60.0f).name("Parking");

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("exitedAnimOnUpwards", "LiftHill", 2.0f);
  level.trigger("cam2Trigger", "LiftHill", 20.0f);
  level.trigger("speedCheck", "Crest", 4.0f);
  level.trigger("cam3Trigger", "Crest", 12.0f);
  level.trigger("exitedAnimDownUpwards", "BigDrop", 1.0f);
  level.trigger("cam0Trigger", "Track07", 20.0f);
  level.trigger("idleLoopTrigger", "FarmStraight", 30.0f);
  level.trigger("idleNonLoopTrigger", "FarmStraight", 90.0f);
  level.trigger("exitedAnimOnUpwards", "HumpUp", 2.0f);
  level.trigger("exitedAnimDownUpwards", "HumpDown", 1.0f);
  level.trigger("cam1Trigger", "HumpDown", 10.0f);
  level.trigger("cam0Trigger", "Track16", 10.0f);

  level.stations.push_back(
      {"Hilltop Farm", "PlatformA", 12.0f, 30.0f, 1, {{"Hal", 0}, {"Ivy", 1}, {"Jo", 2}}});
  level.stations.push_back({"Orchard", "PlatformB", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, -1};

  level.paceAt("TrackMain", 0.0f, 70.0f).paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {2, 30};
  level.look = moods::sunnyMorning();
  level.look.scenerySeed = 404;
  level.scatter = {40, 6, 10, 4, 404};
  level.props = {{PropKind::Tower, {150.0f, 0.0f, 140.0f}, 1.0f, 0.0f},
                 {PropKind::House, {420.0f, 0.0f, -20.0f}, 1.2f, 90.0f},
                 {PropKind::House, {270.0f, 0.0f, -300.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
