#include "scenes/levels/Levels.h"

namespace cc {

// Hills: three in a row on one long straight, the first and the last with a
// speed check on the crest before the drop. Keep it under 90 over the tops.
LevelData level07() {
  LevelData level;
  level.number = 7;
  level.title = "Three Sisters";
  level.teaches = "hills";
  level.safeSpeed = 89.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, -90.0f).straight(60.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(60.0f).curve(60.0f, 90.0f).straight(40.0f);
  course.lift().climb(70.0f, 15.0f).name("FirstUp").cruise().straight(15.0f).name("FirstCrest");
  course.drop().climb(60.0f, -15.0f).name("FirstDown").cruise().straight(30.0f);
  course.lift().climb(60.0f, 12.0f).name("SecondUp").drop().climb(60.0f, -12.0f).name("SecondDown");
  course.cruise().straight(30.0f);
  course.lift().climb(80.0f, 20.0f).name("ThirdUp").cruise().straight(15.0f).name("ThirdCrest");
  course.drop().climb(60.0f, -20.0f).name("ThirdDown").cruise().straight(50.0f);
  course.curve(50.0f, 90.0f).straight(80.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.curve(60.0f, 90.0f).straight(120.0f).curve(60.0f, -90.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(80.0f).name("LastStraight");
  course.curve(50.0f, 90.0f).name("HomeBend").straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 20.0f);
  level.trigger("exitedAnimOnUpwards", "FirstUp", 2.0f);
  level.trigger("cam1Trigger", "FirstUp", 15.0f);
  level.trigger("speedCheck", "FirstCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "FirstDown", 1.0f);
  level.trigger("cam3Trigger", "FirstDown", 3.0f);
  level.trigger("exitedAnimOnUpwards", "SecondUp", 2.0f);
  level.trigger("cam2Trigger", "SecondUp", 15.0f);
  level.trigger("exitedAnimDownUpwards", "SecondDown", 1.0f);
  level.trigger("exitedAnimOnUpwards", "ThirdUp", 2.0f);
  level.trigger("cam1Trigger", "ThirdUp", 20.0f);
  level.trigger("speedCheck", "ThirdCrest", 3.0f);
  level.trigger("exitedAnimDownUpwards", "ThirdDown", 1.0f);
  level.trigger("cam4Trigger", "ThirdDown", 3.0f);
  level.trigger("cam0Trigger", "Track18", 20.0f);
  level.trigger("idleNonLoopTrigger", "Track19", 30.0f);
  level.trigger("idleLoopTrigger", "LastStraight", 30.0f);

  level.stations.push_back(
      {"Foothills", "PlatformA", 12.0f, 30.0f, 1, {{"Rosa", 0}, {"Sam", 1}, {"Tess", 2}}});
  level.stations.push_back({"Summit View", "PlatformB", 12.0f, 30.0f, -1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 70.0f).paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {2, 45};
  level.look = moods::brightNoon();
  level.look.scenerySeed = 707;
  level.scatter = {30, 16, 14, 3, 707};
  level.props = {{PropKind::Pine, {-320.0f, 0.0f, 330.0f}, 1.6f, 0.0f},
                 {PropKind::Pine, {-280.0f, 0.0f, 480.0f}, 1.8f, 0.0f},
                 {PropKind::Rock, {-325.0f, 0.0f, 600.0f}, 2.5f, 30.0f}};
  return level;
}

}  // namespace cc
