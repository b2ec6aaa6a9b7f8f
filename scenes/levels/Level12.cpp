#include "scenes/levels/Levels.h"

namespace cc {

// Against the clock: a long, fast course of wide banked curves and two
// rolling hills, each with a speed check before its drop. The countdown only
// forgives a driver who keeps it close to the limit everywhere else.
LevelData level12() {
  LevelData level;
  level.number = 12;
  level.title = "Express";
  level.teaches = "against the clock";
  level.safeSpeed = 89.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(80.0f);
  course.curve(120.0f, 60.0f).bank(0.0f, 12.0f).straight(100.0f).bank(12.0f, 0.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(40.0f).curve(100.0f, -90.0f).bank(0.0f, -14.0f);
  course.straight(150.0f).name("BackStretch").bank(-14.0f, 0.0f);
  course.lift().climb(90.0f, 12.0f).name("FirstUp").drop().climb(90.0f, -12.0f).name("FirstDown");
  course.cruise().curve(110.0f, -90.0f).straight(100.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(40.0f).curve(100.0f, -90.0f).straight(120.0f).name("RiverStretch");
  course.lift().climb(80.0f, 10.0f).name("SecondUp").drop().climb(80.0f, -10.0f).name("SecondDown");
  course.cruise().curve(80.0f, -60.0f).name("HomeBend").straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("cam2Trigger", "Track02", 20.0f);
  level.trigger("cam0Trigger", "Track03", 30.0f);
  level.trigger("idleLoopTrigger", "Track05", 10.0f);
  level.trigger("cam1Trigger", "Track06", 20.0f);
  level.trigger("speedCheck", "BackStretch", -8.0f);
  level.trigger("exitedAnimOnUpwards", "FirstUp", 2.0f);
  level.trigger("exitedAnimDownUpwards", "FirstDown", 1.0f);
  level.trigger("cam3Trigger", "FirstDown", 2.0f);
  level.trigger("cam0Trigger", "Track10", 20.0f);
  level.trigger("idleNonLoopTrigger", "Track11", 30.0f);
  level.trigger("cam2Trigger", "Track14", 20.0f);
  level.trigger("speedCheck", "RiverStretch", -8.0f);
  level.trigger("exitedAnimOnUpwards", "SecondUp", 2.0f);
  level.trigger("exitedAnimDownUpwards", "SecondDown", 1.0f);
  level.trigger("cam4Trigger", "SecondDown", 2.0f);
  level.trigger("cam0Trigger", "HomeBend", 10.0f);

  level.stations.push_back({"Terminus",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            -1,
                            {{"Jay", 0}, {"Kim", 1}, {"Lou", 2}, {"Mae", 3}}});
  level.stations.push_back({"Riverside", "PlatformB", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 85.0f).paceAt("HomeBend", 0.0f, 55.0f);

  level.countdown = {2, 15};
  level.look = moods::desert();
  level.scatter = {4, 0, 30, 3, 1212};
  level.props = {{PropKind::Rock, {200.0f, 0.0f, 480.0f}, 4.0f, 0.0f},
                 {PropKind::Rock, {-120.0f, 0.0f, 560.0f}, 3.5f, 40.0f},
                 {PropKind::Tower, {-60.0f, 0.0f, 400.0f}, 1.3f, 0.0f}};
  return level;
}

}  // namespace cc
