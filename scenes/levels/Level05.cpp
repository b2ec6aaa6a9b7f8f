#include "scenes/levels/Levels.h"

namespace cc {

// The other cart. After the station a works cart wakes on a line that
// crosses the track ahead; the help popup holds the ride and explains it.
// Left at 60 the train meets it on the crossing: stop, let it pass, go on.
LevelData level05() {
  LevelData level;
  level.number = 5;
  level.title = "Crossing Traffic";
  level.teaches = "the other cart";
  level.safeSpeed = 100.0f;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 60.0f).straight(40.0f);
  course.station().straight(60.0f).name("Platform").cruise();
  course.curve(60.0f, -60.0f).straight(40.0f).straight(160.0f).name("CrossingApproach");
  course.curve(50.0f, 90.0f).straight(120.0f).name("Track09");
  course.lift().climb(60.0f, 7.0f).name("HillUp").drop().climb(60.0f, -7.0f).name("HillDown");
  course.cruise().curve(60.0f, 90.0f).straight(150.0f).name("BackStraight");
  course.curve(60.0f, 90.0f).name("HomeBend").straight(40.0f);
  course.station().straight(60.0f).name("Parking");

  // The works cart crosses 90 m past its trigger, at 25 km/h, timed to meet
  // a train that keeps on at 60.
  OtherCartData works;
  works.course = CourseData("AiTrack");
  works.course.across({"CrossingApproach", 100.0f, 90.0f, 39.0f});
  works.course.drive({25.0f, 2500.0f, 25.0f, 3000.0f}).straight(140.0f);
  works.course.drive({0.0f, 2500.0f, 0.0f, 3000.0f}).straight(30.0f);
  works.startDistance = 5.0f;
  level.otherCart = works;

  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.trigger("idleLoopTrigger", "Track06", 10.0f);
  level.trigger("cam0Trigger", "CrossingApproach", 2.0f);
  level.trigger("AiBrakeTrigger", "CrossingApproach", 10.0f);
  level.trigger("cam2Trigger", "CrossingApproach", 30.0f);
  level.trigger("cam0Trigger", "CrossingApproach", 120.0f);
  level.trigger("idleNonLoopTrigger", "Track09", 40.0f);
  level.trigger("exitedAnimOnUpwards", "HillUp", 2.0f);
  level.trigger("exitedAnimDownUpwards", "HillDown", 1.0f);
  level.trigger("cam4Trigger", "HillDown", 5.0f);
  level.trigger("cam0Trigger", "BackStraight", 10.0f);
  level.trigger("cam1Trigger", "HomeBend", 5.0f);

  level.stations.push_back(
      {"Junction Road", "Platform", 12.0f, 30.0f, -1, {{"Kai", 0}, {"Lena", 1}, {"Max", 3}}});
  level.parking = {"Parking", 15.0f, 25.0f, 1};

  level.paceAt("TrackMain", 0.0f, 60.0f)
      .holdAt("CrossingApproach", 12.0f, 45.0f, 60.0f)
      .paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {2, 15};
  level.look = moods::overcast();
  level.scatter = {32, 6, 10, 5, 505};
  level.props = {{PropKind::Lamp, {-5.0f, 0.0f, 95.0f}, 1.0f, 0.0f},
                 {PropKind::House, {190.0f, 0.0f, 330.0f}, 1.2f, 0.0f},
                 {PropKind::House, {100.0f, 0.0f, 380.0f}, 1.0f, 90.0f}};
  return level;
}

}  // namespace cc
