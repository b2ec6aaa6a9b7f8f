#include "scenes/levels/Levels.h"
#include "scenes/levels/RideSegments.h"
#include "state/SceneNames.h"

namespace cc {

// The other cart. After the station a works cart wakes on a line that
// crosses the track ahead; the help popup holds the ride and explains it.
// Left at 60 the train meets it on the crossing: stop, let it pass, go on.
LevelData level05() {
  LevelData level;
  level.number = 5;
  level.title = "Crossing Traffic";
  level.teaches = "the other cart";
  level.countdown = {2, 15};
  level.look = moods::overcast();
  level.landscape = "river";
  level.scatter = {.trees = 32, .pines = 6, .rocks = 10, .houses = 5, .seed = 505};
  level.props = {{PropKind::Lamp, {-5.0f, 0.0f, 95.0f}, 1.0f, 0.0f},
                 {PropKind::House, {190.0f, 0.0f, 330.0f}, 1.2f, 0.0f},
                 {PropKind::House, {100.0f, 0.0f, 380.0f}, 1.0f, 90.0f}};

  Ride ride(level);
  CourseData& course = level.course;
  ride.leaveStart(60.0f, 60.0f);
  ride.approach(60.0f, 60.0f, 40.0f)
      .station("Platform", "Junction Road", kLeftSide, {{"Kai", 0}, {"Lena", 1}, {"Max", 3}});

  course.curve(60.0f, -60.0f)
      .straight(40.0f)
      .name("Track06")
      .straight(160.0f)
      .name("CrossingApproach");
  ride.on("Track06", {{triggers::kLoopSound, 10.0f}});
  ride.on("CrossingApproach", {{triggers::kCam0, 2.0f}});
  // The works cart crosses 90 m past the popup's trigger, at 25 km/h, timed
  // to meet a train that keeps on at 60.
  ride.crossingTraffic({.crossing = {"CrossingApproach", 100.0f, 90.0f, 39.0f},
                        .speed = 25.0f,
                        .run = 140.0f,
                        .clearAt = 45.0f,
                        .wake = {triggers::kWakeOtherCartWithHelp, 10.0f, 12.0f}});
  ride.on("CrossingApproach", {{triggers::kCam2, 30.0f}, {triggers::kCam0, 120.0f}});

  course.curve(50.0f, 90.0f).straight(120.0f).name("Track09");
  ride.on("Track09", {{triggers::kCalmSound, 40.0f}});
  ride.liftHill("HillUp", 60.0f, 7.0f);
  ride.plunge("HillDown", 60.0f, 7.0f, {triggers::kCam4, 5.0f});
  course.curve(60.0f, 90.0f).straight(150.0f).name("BackStraight");
  ride.on("BackStraight", {{triggers::kCam0, 10.0f}});
  ride.homeBend(60.0f, 90.0f, 40.0f, 45.0f)
      .on("HomeBend", {{triggers::kCam1, 5.0f}})
      .parkUnderShed(kRightSide);
  return level;
}

}  // namespace cc
