#include "scenes/levels/Levels.h"

namespace cc {

// Couplings. Two hairpins, each fenced by coupling-strength volumes: the
// couplings weaken before the curve so that taken above its safe speed the
// cars tear apart, and grow strong again once the whole train is out of it.
// The level controller runs this race against three minutes, whatever its
// countdown says.
LevelData level06() {
  LevelData level;
  level.number = 6;
  level.title = "Hairpin Hill";
  level.teaches = "couplings";
  constexpr float kFirstSafe = 45.0f;
  constexpr float kSecondSafe = 40.0f;
  level.safeSpeed = kSecondSafe;

  CourseData& course = level.course;
  course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(60.0f);
  course.curve(60.0f, 90.0f).straight(120.0f).name("HairpinApproach");
  course.curve(14.0f, 180.0f).name("Hairpin").straight(100.0f).name("HairpinExit");
  course.curve(50.0f, -90.0f).straight(60.0f);
  course.station().straight(60.0f).name("PlatformA").cruise();
  course.straight(40.0f).curve(60.0f, -90.0f).straight(90.0f).name("SecondApproach");
  course.curve(12.0f, 180.0f).name("SecondHairpin").straight(130.0f).name("SecondExit");
  course.curve(50.0f, -90.0f).straight(60.0f);
  course.station().straight(60.0f).name("PlatformB").cruise();
  course.straight(40.0f).curve(60.0f, -90.0f).straight(150.0f).name("ValleyStraight");
  course.curve(50.0f, -90.0f).name("HomeBend").straight(60.0f);
  course.station().straight(60.0f).name("Parking");

  const int first = couplingStrengthFor(14.0f, kFirstSafe, level.carSpacing);
  const int second = couplingStrengthFor(12.0f, kSecondSafe, level.carSpacing);
  level.trigger("cam0Trigger", "TrackMain", 20.0f);
  level.couplings("HairpinApproach", -30.0f, first);
  level.trigger("cam1Trigger", "HairpinApproach", -15.0f);
  level.trigger("idleLoopTrigger", "Hairpin", 10.0f);
  level.couplings("HairpinExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "HairpinExit", 35.0f);
  level.couplings("SecondApproach", -30.0f, second);
  level.trigger("cam2Trigger", "SecondApproach", -15.0f);
  level.couplings("SecondExit", 30.0f, kStrongCouplings);
  level.trigger("cam0Trigger", "SecondExit", 35.0f);
  level.trigger("idleNonLoopTrigger", "ValleyStraight", 60.0f);

  level.stations.push_back({"Switchback",
                            "PlatformA",
                            12.0f,
                            30.0f,
                            1,
                            {{"Nia", 0}, {"Omar", 1}, {"Pia", 2}, {"Quin", 3}}});
  level.stations.push_back({"Lower Hairpin", "PlatformB", 12.0f, 30.0f, 1, {}});
  level.parking = {"Parking", 15.0f, 25.0f, -1};

  level.paceAt("TrackMain", 0.0f, 65.0f)
      .paceAt("HairpinApproach", -60.0f, kFirstSafe - 5.0f)
      .paceAt("HairpinExit", 15.0f, 65.0f)
      .paceAt("SecondApproach", -60.0f, kSecondSafe - 5.0f)
      .paceAt("SecondExit", 15.0f, 65.0f)
      .paceAt("HomeBend", 0.0f, 45.0f);

  level.countdown = {3, 0};
  level.look = moods::autumn();
  level.scatter = {44, 10, 12, 3, 606};
  level.props = {{PropKind::Tower, {120.0f, 0.0f, 150.0f}, 1.1f, 0.0f},
                 {PropKind::Rock, {150.0f, 0.0f, -150.0f}, 3.0f, 0.0f}};
  return level;
}

}  // namespace cc
