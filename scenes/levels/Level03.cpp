#include "scenes/levels/Levels.h"

namespace cc {

// Two stations in a row along long S-curves: brake into each platform, wait
// for the passengers, set off again. Nothing here can hurt the train; the
// clock is the only pressure.
LevelData level03() {
  LevelData level;
  level.number = 3;
  level.title = "Village Line";
  level.teaches = "stations in a row";
  level.safeSpeed = 100.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(50.0f);
  course.curve(60.0f, 60.0f).name("FirstS").curve(60.0f, -60.0f).straight(40.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.curve(70.0f, -70.0f).name("WillowS").curve(70.0f, 70.0f).straight(80.0f);
  course.curve(60.0f, 90.0f).straight(100.0f).name("MillStraight");
  course.curve(50.0f, -60.0f).name("ChurchS").curve(50.0f, 60.0f).straight(30.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.curve(60.0f, 90.0f).straight(120.0f).name("RiverStraight");
  course.curve(60.0f, 60.0f).name("LastS").curve(60.0f, -60.0f).straight(80.0f);
  course.curve(50.0f, 90.0f).name("HomeBend").straight(40.0f);
  course.station().straight(60.0f).name("Parking");

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("cam2Trigger", "FirstS", 10.0f);
  level.trigger("cam0Trigger", "Track04", 5.0f);
  level.trigger("cam1Trigger", "WillowS", 10.0f);
  level.trigger("idleLoopTrigger", "WillowS", 30.0f);
  level.trigger("cam0Trigger", "Track08", 10.0f);
  level.trigger("idleNonLoopTrigger", "MillStraight", 40.0f);
  level.trigger("cam2Trigger", "ChurchS", 10.0f);
  level.trigger("cam0Trigger", "Track13", 5.0f);
  level.trigger("idleLoopTrigger", "RiverStraight", 40.0f);
  level.trigger("cam1Trigger", "LastS", 10.0f);
  level.trigger("cam0Trigger", "Track19", 20.0f);

  level.stations.push_back({"Willow Green",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            1,
                            {{"Dora", 0}, {"Eli", 1}, {"Fay", 2}, {"Gus", 3}}});
  level.stations.push_back({"Mill End", "PlatformB", 12.0f, 30.0f, -1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 65.0f).paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {2, 30};
  level.look = moods::goldenAfternoon();
  level.scatter = {36, 0, 8, 8, 303};
  level.props = {{PropKind::House, {95.0f, 0.0f, 215.0f}, 1.1f, 0.0f},
                 {PropKind::House, {-70.0f, 0.0f, 420.0f}, 1.3f, 90.0f},
                 {PropKind::Tower, {270.0f, 0.0f, 610.0f}, 1.0f, 0.0f},
                 {PropKind::House, {330.0f, 0.0f, 610.0f}, 1.0f, 0.0f}};
  return level;
}

}  // namespace cc
