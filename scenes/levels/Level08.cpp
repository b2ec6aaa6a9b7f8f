#include "scenes/levels/Levels.h"

namespace cc {

// The switch without help. After the first station the points are set for
// the old viaduct, whose far end fell in years ago; between "canSwitch" and
// the points the player must switch to the line for the second station. A
// train that runs onto the viaduct leaves the rails at its broken end and
// comes down in the yard below.
LevelData level08() {
  LevelData level;
  level.number = 8;
  level.title = "Broken Viaduct";
  level.teaches = "the switch without help";
  level.safeSpeed = 100.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(50.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(50.0f).curve(60.0f, -90.0f).straight(60.0f).straight(130.0f).name("Points");
  course.curve(60.0f, 50.0f).name("RightWay").straight(100.0f).curve(50.0f, -90.0f);
  course.straight(60.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(40.0f).curve(60.0f, 90.0f).straight(200.0f).name("OrchardStraight");
  course.curve(60.0f, 90.0f).straight(150.0f).curve(50.0f, 90.0f).name("HomeBend");
  course.straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  CourseData viaduct("Viaduct");
  viaduct.branchFrom("Points").curve(60.0f, -30.0f);
  viaduct.lift().climb(70.0f, 10.0f).name("ViaductRamp").cruise().straight(45.0f).name("Viaduct");
  level.branches.push_back(viaduct);
  level.trackSwitch = SwitchData{"Points", {"Viaduct01", "RightWay"}, 0, 1};

  SceneryTrackData fallen;
  fallen.course = CourseData("FallenSpan");
  TrackShape broken = TrackShape::straight(22.0f);
  broken.rise = -8.0f;
  broken.startPitchDegrees = -22.0f;
  broken.endPitchDegrees = -22.0f;
  fallen.course.branchFrom("Viaduct").gap(14.0f).add(broken);
  level.sceneryTracks.push_back(fallen);

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track05", 20.0f);
  level.trigger("canSwitch", "Track07", 10.0f);
  level.trigger("cam2Trigger", "Points", 60.0f);
  level.trigger("cannotSwitch", "RightWay", 6.0f);
  level.trigger("cannotSwitch", "Viaduct01", 6.0f);
  level.trigger("cam0Trigger", "RightWay", 25.0f);
  level.trigger("exitedAnimOnUpwards", "ViaductRamp", 2.0f);
  level.trigger("levelFailedTrigger", "Viaduct", 28.0f);
  level.trigger("idleNonLoopTrigger", "OrchardStraight", 40.0f);
  level.trigger("cam1Trigger", "OrchardStraight", 120.0f);
  level.trigger("cam0Trigger", "Track18", 20.0f);
  level.landings.push_back({"Viaduct", 20.0f, 80.0f, 30.0f});

  level.stations.push_back({"Old Mill",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            -1,
                            {{"Uma", 0}, {"Vic", 1}, {"Wes", 2}, {"Xia", 3}}});
  level.stations.push_back({"Viaduct Halt", "PlatformB", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 65.0f).paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {2, 45};
  level.look = moods::sunset();
  level.scatter = {34, 6, 16, 5, 808};
  level.props = {{PropKind::House, {245.0f, 0.0f, 560.0f}, 1.3f, 60.0f},
                 {PropKind::Rock, {195.0f, 0.0f, 545.0f}, 2.0f, 0.0f},
                 {PropKind::Rock, {178.0f, 0.0f, 560.0f}, 1.6f, 0.0f}};
  return level;
}

}  // namespace cc
