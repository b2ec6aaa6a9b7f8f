// The layout of the fifteen levels: tracks that join and lead where they
// must, volumes where the ride meets them, drives that carry the train and
// stop it, couplings calibrated to the curves, countdowns, and scenery that
// keeps off the rails.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>

#include "level/CartPhysicChanger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/track/TrackSwitch.h"
#include "platform/track/TrainDynamics.h"
#include "scenes/levels/Levels.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"
#include "tests/unit/scenes/levels/LevelWorld.h"

namespace cc::leveltest {
namespace {

// The trigger check's own table (the passengers' "idleLoopTrigger" aside):
// every level together must use all of it.
const std::vector<std::string> kTriggerTable = {triggers::kBrake,
                                                triggers::kPark,
                                                triggers::kStation,
                                                triggers::kSwitchLesson,
                                                triggers::kTrackCrossed,
                                                triggers::kLevelFailed,
                                                triggers::kWakeOtherCartWithHelp,
                                                triggers::kWakeOtherCart,
                                                triggers::kCanSwitch,
                                                triggers::kCannotSwitch,
                                                triggers::kSpeedCheck,
                                                triggers::kCam0,
                                                triggers::kCam1,
                                                triggers::kCam2,
                                                triggers::kCam3,
                                                triggers::kCam4,
                                                triggers::kCouplingChanger,
                                                triggers::kClimbSound,
                                                triggers::kDropSound,
                                                triggers::kCalmSound};

// The volumes the cars' trigger check knows, and the one only passengers
// answer.
const std::set<std::string> kKnownVolumes = [] {
  std::set<std::string> volumes(kTriggerTable.begin(), kTriggerTable.end());
  volumes.insert(triggers::kLoopSound);
  return volumes;
}();

bool onTheRide(const PlannedPiece& piece) {
  return piece.role == CourseRole::Player || piece.role == CourseRole::Branch;
}

// The steepest climb (uphill +1) or fall (-1) along a piece, as the sine the
// speed law uses.
float steepest(const PlannedPiece& piece, float uphill) {
  float found = 0.0f;
  for (float d = 0.0f; d <= piece.geometry.length(); d += 1.0f) {
    found = std::max(found, uphill * piece.geometry.slopeAt(d));
  }
  return found;
}

// Runs a check on the layout of every level, each under its number.
template <class Check>
void forEveryLevel(Check check) {
  for (int number = 1; number <= rules::kLevelCount; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    const LevelPlan plan(levelData(number));
    ASSERT_EQ(plan.level().number, number);
    check(plan, plan.level());
  }
}

TEST(Layout, DataHasNoMistakes) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    EXPECT_TRUE(plan.errors().empty()) << plan.errors().front();
    EXPECT_FALSE(level.title.empty());
    EXPECT_EQ(level.course.pieces.front().name, names::kMainTrack);
  });
}

// A cue stands on a piece the level data names. On an unknown piece, or on
// one known only by its number along the course (a number that goes to
// another piece once a piece is put in before it), it is a mistake naming
// the piece.
TEST(Layout, CuesStandOnlyOnPiecesTheDataNames) {
  struct Case {
    const char* what;
    void (*change)(LevelData&);
    const char* error;  // null: no mistake
  };
  const Case cases[] = {
      {"a volume on an unknown piece",
       [](LevelData& l) { l.trigger(triggers::kCam1, "NoSuchPiece", 5.0f); },
       "cam1Trigger on unknown piece \"NoSuchPiece\""},
      {"a volume on a numbered piece",
       [](LevelData& l) { l.trigger(triggers::kCam1, "Track03", 5.0f); },
       "cam1Trigger on piece \"Track03\", which the level data does not name"},
      {"a pace note on a numbered piece", [](LevelData& l) { l.paceAt("Track03", 5.0f, 40.0f); },
       "pace note on piece \"Track03\", which the level data does not name"},
      {"a station on an unknown piece",
       [](LevelData& l) { l.stations.front().piece = "NoSuchPiece"; },
       "station Willow Green on unknown piece \"NoSuchPiece\""},
      {"a volume on a piece named by its number",
       [](LevelData& l) { l.trigger(triggers::kCam1, "Track04", 5.0f); }, nullptr},
      {"a volume on the course's first piece",
       [](LevelData& l) { l.trigger(triggers::kCam1, names::kMainTrack, 5.0f); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelData level = levelData(3);
    c.change(level);
    const LevelPlan plan(level);
    if (!c.error) {
      EXPECT_TRUE(plan.errors().empty()) << plan.errors().front();
      continue;
    }
    ASSERT_EQ(plan.errors().size(), 1u);
    EXPECT_EQ(plan.errors().front(), c.error);
  }
}

TEST(Layout, VolumesLieOnTheRideAndCarryKnownNames) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    for (const TriggerData& volume : level.triggers) {
      EXPECT_TRUE(kKnownVolumes.count(volume.name)) << volume.name;
      const PlannedPiece* piece = plan.piece(volume.piece);
      ASSERT_TRUE(piece) << volume.piece;
      EXPECT_TRUE(onTheRide(*piece)) << volume.name << " on " << volume.piece;
    }
    for (const StationData& stop : level.stations) {
      EXPECT_EQ(plan.piece(stop.piece)->role, CourseRole::Player) << stop.title;
    }
    EXPECT_EQ(plan.piece(level.parking.piece)->role, CourseRole::Player);
  });
}

// The whole train stands on the station's piece when the lead car meets the
// volume, so the whole train brakes; the piece runs on well past the volume,
// so the train stops before it leaves the piece.
TEST(Layout, StopsSitOnStraightStationPieces) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    const float train = static_cast<float>(level.cars - 1) * level.carSpacing + 2.0f;
    std::vector<std::pair<std::string, std::pair<std::string, float>>> stops;
    for (const StationData& stop : level.stations) {
      stops.push_back({stop.title, {stop.piece, stop.distance}});
    }
    stops.push_back({"parking", {level.parking.piece, level.parking.distance}});
    for (const auto& [title, place] : stops) {
      const PlannedPiece& piece = *plan.piece(place.first);
      EXPECT_EQ(piece.data.shape.turnDegrees, 0.0f) << title;
      EXPECT_EQ(piece.data.shape.rise, 0.0f) << title;
      EXPECT_GE(*plan.distanceOn(place.first, place.second), train) << title;
      EXPECT_GE(piece.data.drive.brakeForce, drives::kStation.brakeForce) << title;
    }
    for (const StationData& stop : level.stations) {
      const float after = plan.piece(stop.piece)->geometry.length() - stop.distance - stop.length;
      EXPECT_GE(after, 10.0f) << stop.title;
    }
  });
}

// Passengers board at the first stop only.
TEST(Layout, OnlyTheFirstStationHasPassengers) {
  forEveryLevel([](const LevelPlan& /*plan*/, const LevelData& level) {
    for (size_t i = 1; i < level.stations.size(); ++i) {
      EXPECT_TRUE(level.stations[i].passengers.empty()) << level.stations[i].title;
    }
    if (!level.stations.empty()) {
      EXPECT_FALSE(level.stations.front().passengers.empty());
    }
  });
}

// Every piece the train can run on pushes and brakes it; the brakes hold
// against the push (a stop holds), climbs never stall it, drops never run
// away with it.
TEST(Layout, DrivesCarryAndHoldTheTrain) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& /*level*/) {
    for (const PlannedPiece& piece : plan.pieces()) {
      if (!onTheRide(piece)) continue;
      const PieceDrive& drive = piece.data.drive;
      const std::string& name = piece.data.name;
      EXPECT_GT(drive.accelerationForce, 0.0f) << name;
      EXPECT_GE(drive.brakeForce, drive.accelerationForce) << name;
      const float weight = PhysicsWorld::kGravity * kCarMass;
      EXPECT_GT(drive.accelerationForce, 1.2f * weight * steepest(piece, 1.0f))
          << name << " stalls the train";
      EXPECT_GT(drive.brakeForce, 1.2f * weight * steepest(piece, -1.0f))
          << name << " lets the train run away";
    }
  });
}

TEST(Layout, BuiltPiecesJoinWithoutAGap) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    LevelWorld run(level.number);
    const auto joins = [](const TrackPiece& from, const TrackPiece& to) {
      const TrackPose end = from.geometry().endPose();
      const TrackPose start = to.startPose();
      return glm::length(end.position - start.position) < 0.01f &&
             glm::dot(end.forward, start.forward) > 0.9999f;
    };
    for (const PlannedPiece& planned : plan.pieces()) {
      if (planned.role == CourseRole::Scenery) continue;
      TrackPiece& piece = run.piece(planned.data.name);
      if (TrackPiece* next = piece.next()) {
        EXPECT_TRUE(joins(piece, *next))
            << planned.data.name << " -> " << next->gameObject().name();
      }
    }
    if (const auto& points = level.trackSwitch) {
      for (const std::string& position : points->positions) {
        EXPECT_TRUE(joins(run.piece(points->piece), run.piece(position))) << position;
      }
    }
  });
}

// Set right, the points lead from "TrackMain" to the parking place; set any
// other way, to a volume that ends the ride in failure. Without a switch the
// course simply leads there.
TEST(Layout, RightWayLeadsToParkingAndWrongWaysToFailure) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    const auto walk = [&](int position) {
      std::vector<std::string> pieces;
      std::string at = names::kMainTrack;
      while (!at.empty() && pieces.size() < plan.pieces().size()) {
        pieces.push_back(at);
        const auto& points = level.trackSwitch;
        at = points && at == points->piece ? points->positions[static_cast<size_t>(position)]
                                           : plan.piece(at)->next;
      }
      return pieces;
    };
    const auto reaches = [](const std::vector<std::string>& pieces, const std::string& name) {
      return std::find(pieces.begin(), pieces.end(), name) != pieces.end();
    };
    const auto& points = level.trackSwitch;
    const std::vector<std::string> right = walk(points ? points->rightPosition : 0);
    EXPECT_TRUE(reaches(right, level.parking.piece));
    for (const StationData& stop : level.stations) EXPECT_TRUE(reaches(right, stop.piece));
    if (!points) return;
    for (int position = 0; position < static_cast<int>(points->positions.size()); ++position) {
      if (position == points->rightPosition) continue;
      const std::vector<std::string> wrong = walk(position);
      EXPECT_FALSE(reaches(wrong, level.parking.piece));
      const bool ends =
          std::any_of(level.triggers.begin(), level.triggers.end(), [&](const TriggerData& volume) {
            return (volume.name == triggers::kTrackCrossed ||
                    volume.name == triggers::kLevelFailed) &&
                   reaches(wrong, volume.piece);
          });
      EXPECT_TRUE(ends) << "position " << position << " has no end";
    }
  });
}

// A switch may only move while the lead car is on the approach: before it
// stands "canSwitch", just past it "cannotSwitch" on every branch.
TEST(Layout, SwitchingIsAllowedOnlyBeforeThePoints) {
  forEveryLevel([](const LevelPlan& /*plan*/, const LevelData& level) {
    const auto& points = level.trackSwitch;
    const auto volumesOn = [&](const std::string& name, const std::string& piece) {
      return std::count_if(level.triggers.begin(), level.triggers.end(), [&](const TriggerData& v) {
        return v.name == name && v.piece == piece;
      });
    };
    const long allowed =
        std::count_if(level.triggers.begin(), level.triggers.end(),
                      [](const TriggerData& v) { return v.name == triggers::kCanSwitch; });
    EXPECT_EQ(allowed > 0, points.has_value());
    if (!points) return;
    for (const std::string& position : points->positions) {
      EXPECT_EQ(volumesOn(triggers::kCannotSwitch, position), 1) << position;
    }
    EXPECT_NE(points->startPosition, points->rightPosition) << "the points start set right";
  });
}

TEST(Layout, CouplingVolumesFenceTheCurvesThatTestThem) {
  forEveryLevel([](const LevelPlan& /*plan*/, const LevelData& level) {
    std::vector<const TriggerData*> changers;
    for (const TriggerData& volume : level.triggers) {
      if (volume.name == triggers::kCouplingChanger) changers.push_back(&volume);
    }
    ASSERT_EQ(changers.size() % 2, 0u);
    for (size_t i = 0; i < changers.size(); i += 2) {
      EXPECT_LT(changers[i]->breakTorque, kStrongCouplings);
      EXPECT_EQ(changers[i + 1]->breakTorque, kStrongCouplings) << "strength is not restored";
    }
  });
}

TEST(Layout, PopupShowsWhereItsTriggerIsAndRestsFarFromTheParkOtherwise) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    const auto popup = std::find_if(
        level.triggers.begin(), level.triggers.end(),
        [](const TriggerData& v) { return v.name == triggers::kWakeOtherCartWithHelp; });
    if (popup != level.triggers.end()) {
      const TrackPose at = *plan.poseAt(popup->piece, popup->distance);
      EXPECT_NEAR(at.position.x, 0.0f, 1e-3f);
      EXPECT_NEAR(at.position.z, 0.0f, 1e-3f);
    } else {
      EXPECT_GT(plan.distanceToRails(glm::vec3(0.0f)), 150.0f);
    }
  });
}

TEST(Layout, SceneryKeepsOffTheRails) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    for (const PropData& prop : level.props) {
      const glm::vec3 at = prop.position + plan.shift();
      EXPECT_GT(plan.distanceToRails(at), 6.0f * std::max(prop.size, 1.0f))
          << "a prop at " << prop.position.x << ", " << prop.position.z;
    }
  });
}

// A landing catches wrecks, and must never catch the train on its way.
TEST(Layout, LandingsLieOffTheRightWay) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    for (const LandingData& landing : level.landings) {
      const TrackPose from = *plan.poseAt(landing.piece, landing.distance);
      const glm::vec2 origin{from.position.x, from.position.z};
      const glm::vec2 ahead = glm::normalize(glm::vec2(from.forward.x, from.forward.z));
      const glm::vec2 across{ahead.y, -ahead.x};
      for (const PlannedPiece& piece : plan.pieces()) {
        if (piece.role != CourseRole::Player) continue;
        for (float d = 0.0f; d <= piece.geometry.length(); d += 2.0f) {
          const glm::vec3 p = piece.geometry.poseAt(d).position;
          const glm::vec2 local{glm::dot(glm::vec2(p.x, p.z) - origin, ahead),
                                glm::dot(glm::vec2(p.x, p.z) - origin, across)};
          const bool inside = local.x > -2.0f && local.x < landing.length + 2.0f &&
                              std::fabs(local.y) < 0.5f * landing.width + 2.0f;
          EXPECT_FALSE(inside) << piece.data.name << " runs through the landing";
        }
      }
    }
  });
}

// Tracks that are not meant to meet keep their distance: beside each other,
// 6 m; one over the other, 5 m. Courses laid across another on purpose (the
// other cart's line, works lines) and the first stretch of each branch are
// left out.
TEST(Layout, TracksKeepApartUnlessTheyMeetOnPurpose) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    struct Sample {
      glm::vec3 at;
      const PlannedPiece* piece;
    };
    const auto crossesOnPurpose = [&](const PlannedPiece& piece) {
      const CourseData* course = nullptr;
      if (piece.role == CourseRole::OtherCart) course = &level.otherCart->course;
      if (piece.role == CourseRole::Scenery)
        course = &level.sceneryTracks[piece.courseIndex].course;
      return course && (course->crossing || !course->branchOf.empty());
    };
    std::vector<Sample> samples;
    for (const PlannedPiece& piece : plan.pieces()) {
      if (crossesOnPurpose(piece)) continue;
      for (float d = 0.0f; d <= piece.geometry.length(); d += 2.0f) {
        samples.push_back({piece.geometry.poseAt(d).position, &piece});
      }
    }
    const auto neighbours = [&](const PlannedPiece& a, const PlannedPiece& b) {
      if (&a == &b || a.next == b.data.name || b.next == a.data.name) return true;
      const TrackStart& sa = a.geometry.start();
      const TrackStart& sb = b.geometry.start();
      if (glm::length(sa.position - sb.position) < 0.1f) return true;
      // A branch leaves from the end of a piece, alongside that piece's next.
      for (const CourseData& branch : level.branches) {
        const std::string& first = branch.pieces.front().name;
        const PlannedPiece* from = plan.piece(branch.branchOf);
        if (!from) continue;
        const bool aFirst = a.data.name == first;
        const bool bFirst = b.data.name == first;
        if ((aFirst && (b.data.name == from->data.name || b.data.name == from->next)) ||
            (bFirst && (a.data.name == from->data.name || a.data.name == from->next))) {
          return true;
        }
      }
      return false;
    };
    int clashes = 0;
    for (size_t i = 0; i < samples.size() && clashes < 3; ++i) {
      for (size_t j = i + 1; j < samples.size(); ++j) {
        const Sample& a = samples[i];
        const Sample& b = samples[j];
        const glm::vec3 d = a.at - b.at;
        if (std::fabs(d.x) >= 6.0f || std::fabs(d.z) >= 6.0f || std::fabs(d.y) >= 5.0f) continue;
        if (std::hypot(d.x, d.z) < 6.0f && !neighbours(*a.piece, *b.piece)) {
          ADD_FAILURE() << a.piece->data.name << " meets " << b.piece->data.name;
          ++clashes;
          break;
        }
      }
    }
  });
}

// The careful line the autopilot and the tests follow stays under the speed
// check everywhere and under the safe speed of every fenced curve.
TEST(Layout, CarefulLineRespectsTheLimits) {
  forEveryLevel([](const LevelPlan& plan, const LevelData& level) {
    // The first level's lever writes no speeds: its pieces carry their own.
    if (level.number == 1) return;
    ASSERT_FALSE(level.pace.empty());
    EXPECT_EQ(level.pace.front().piece, names::kMainTrack);
    for (const PaceNote& note : level.pace) {
      ASSERT_TRUE(plan.piece(note.piece)) << note.piece;
      EXPECT_LT(std::max(note.speed, note.resumeSpeed), 90.0f);
      if (note.holdUntilOtherCartAt >= 0.0f) {
        EXPECT_GT(note.resumeSpeed, 0.0f);
      }
    }
  });
}

// ---------------------------------------------------------------- across levels

TEST(LevelSet, EveryTriggerOfTheTableAppearsInSomeLevel) {
  std::set<std::string> used;
  for (int number = 1; number <= rules::kLevelCount; ++number) {
    const LevelData level = levelData(number);
    for (const TriggerData& volume : level.triggers) used.insert(volume.name);
    if (!level.stations.empty()) used.insert(triggers::kStation);
    used.insert(triggers::kPark);
  }
  for (const std::string& name : kTriggerTable) EXPECT_TRUE(used.count(name)) << name;
}

TEST(LevelSet, NumbersOutsideTheGameGiveAnEmptyLevel) {
  EXPECT_EQ(levelData(0).number, 0);
  EXPECT_EQ(levelData(16).number, 0);
  EXPECT_TRUE(levelData(16).course.pieces.empty());
}

TEST(LevelSet, CountdownsTightenWithTheLevels) {
  // Minutes and seconds per level; level 1 never counts down, level 6 is
  // held at three minutes by the controller and its data agrees.
  const std::pair<int, int> expected[rules::kLevelCount] = {
      {0, 0},  {2, 15}, {2, 30}, {2, 30}, {2, 15}, {3, 0}, {2, 45}, {2, 45},
      {2, 45}, {3, 0},  {3, 0},  {2, 15}, {3, 0},  {3, 0}, {3, 30}};
  for (int number = 1; number <= rules::kLevelCount; ++number) {
    const CountdownData countdown = levelData(number).countdown;
    EXPECT_EQ(countdown.minutes, expected[number - 1].first) << "level " << number;
    EXPECT_EQ(countdown.seconds, expected[number - 1].second) << "level " << number;
  }
}

TEST(LevelSet, EveryHazardIsTaughtSomewhere) {
  int withSwitch = 0, withWarnedCart = 0, withSilentCart = 0, withDerailment = 0;
  int withFreezer = 0, withHairpin = 0, withSpeedCheck = 0, withSeveralStations = 0;
  for (int number = 1; number <= rules::kLevelCount; ++number) {
    const LevelData level = levelData(number);
    const auto has = [&](const char* name) {
      return std::any_of(level.triggers.begin(), level.triggers.end(),
                         [&](const TriggerData& v) { return v.name == name; });
    };
    withSwitch += level.trackSwitch.has_value();
    withWarnedCart += has(triggers::kWakeOtherCartWithHelp);
    withSilentCart += has(triggers::kWakeOtherCart);
    withDerailment += has(triggers::kLevelFailed);
    withFreezer += level.waitingTrain.has_value();
    withHairpin += has(triggers::kCouplingChanger);
    withSpeedCheck += has(triggers::kSpeedCheck);
    withSeveralStations += level.stations.size() >= 2;
  }
  for (int count : {withSwitch, withWarnedCart, withSilentCart, withDerailment, withFreezer,
                    withHairpin, withSpeedCheck, withSeveralStations}) {
    EXPECT_GE(count, 1);
  }
}

// The strength a curve's volumes set is where the track package breaks the
// couplings of cars taken round that curve at the safe speed.
TEST(Couplings, StrengthMatchesTheLoadAtTheSafeSpeed) {
  struct Case {
    float radius;
    float safeSpeed;
  };
  for (const Case& c :
       {Case{12.0f, 40.0f}, Case{13.0f, 40.0f}, Case{14.0f, 45.0f}, Case{15.0f, 45.0f}}) {
    const float spacing = 4.0f;
    const float v = toMetresPerSecond(c.safeSpeed);
    std::vector<CarLoad> cars(2);
    for (CarLoad& car : cars) {
      car.mass = kCarMass;
      car.curvature = {1.0f / c.radius, 0.0f, 0.0f};
      car.right = {1.0f, 0.0f, 0.0f};
    }
    const std::vector<float> levers{0.5f * spacing};
    const CouplingLoad load = couplingLoads(cars, v, 0.0f, levers).front();
    const float strength = static_cast<float>(couplingStrengthFor(c.radius, c.safeSpeed, spacing));
    EXPECT_NEAR(std::max(load.force, load.torque), strength, 1.0f) << c.radius;
  }
}

}  // namespace
}  // namespace cc::leveltest
