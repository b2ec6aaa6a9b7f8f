#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "scenes/levels/LevelData.h"
#include "state/SceneNames.h"

namespace cc {

// The sides of the track a platform or the car park's shed stands on.
inline constexpr int kLeftSide = -1;
inline constexpr int kRightSide = 1;

// A volume that a stretch puts on one of its own pieces, most often the
// camera that takes over there; a cue without a volume puts none.
struct Cue {
  std::string volume;
  float distance = 0.0f;
};

// A hairpin fenced by coupling volumes: 30 m before the curve the couplings
// weaken to the cross load of its safe speed, 30 m after it (the whole train
// out of it) they grow strong again. A side view takes over 15 m before the
// curve, the close chase 35 m after it. The careful line slows to 5 under the
// safe speed 60 m before the curve and takes up its cruising pace again 15 m
// after it.
struct Hairpin {
  std::string approach = "HairpinApproach";
  std::string curve = "Hairpin";
  std::string exit = "HairpinExit";
  float approachLength = 0.0f;
  float radius = 0.0f;
  // 180 turns right, -180 left.
  float degrees = 180.0f;
  float exitLength = 0.0f;
  float safeSpeed = 0.0f;
  std::string sideCamera = triggers::kCam1;
  // A volume on the curve itself.
  Cue onCurve{};
};

// Where the other cart wakes: the train enters `volume` `at` metres into the
// crossed piece ("AiBrakeTrigger" also shows the help popup there); the
// careful line waits `waitAt` metres in.
struct Wake {
  std::string volume = triggers::kWakeOtherCart;
  float at = 20.0f;
  float waitAt = 24.0f;
};

// The other cart crossing the player's course. Its line crosses there; the
// cart sleeps at the line's start until it wakes, then runs `run` metres at
// `speed` and stops on the 30 m beyond. The careful line waits until the cart
// is `clearAt` metres along its line, then takes up its cruising pace again.
struct CrossingTraffic {
  CrossingData crossing;
  float speed = 0.0f;
  float run = 0.0f;
  float clearAt = 0.0f;
  Wake wake{};
};

// A works line, `length` long, that crosses a wrong way (see CrossingData);
// "trackCrossedTrigger" `stopAt` metres into the crossed piece stops a train
// that took the spur.
struct WorksLine {
  std::string name;
  float length = 0.0f;
  float stopAt = 0.0f;
  CrossingData crossing;
};

// The span that fell off a broken bridge, a scenery track of its own: it lies
// `gap` metres beyond the break, `length` long, pitched `pitch` degrees down,
// its far end `drop` metres lower.
struct FallenSpan {
  float gap = 0.0f;
  float length = 0.0f;
  float drop = 0.0f;
  float pitch = 0.0f;
  // The scenery track's name.
  std::string name;
};

// The broken end of a bridge, at the end of its last piece:
// "levelFailedTrigger" `failAt` metres into that piece lets the train off the
// rails; the landing that ends the lost ride covers the ground below from
// `landingAt` on; the fallen span lies beyond.
struct BrokenEnd {
  float failAt = 0.0f;
  float landingAt = 0.0f;
  float landingLength = 80.0f;
  FallenSpan fallen;
};

// Writes a level's ride the way its designer walks it, stretch by stretch:
// each call lays the next pieces of the player's course together with the
// volumes along them, the stops and the careful line's notes, and lowers the
// level's safe speed to what its hazards allow. The level's own stretches go
// straight onto its course and its own volumes through on(), between the
// calls, in ride order: volumes, stations and notes keep the order they are
// written in, which is the order the scene makes them in.
class Ride {
 public:
  explicit Ride(LevelData& level) : level_(level) {}

  // Volumes of the level's own on one piece, in ride order.
  Ride& on(const std::string& piece, const std::vector<Cue>& cues);

  // "TrackMain": `length` metres straight on from the start.
  Ride& startStraight(float length);
  // The start piece with the close chase camera 20 m in, where the careful
  // line sets off at `carefulSpeed`: its cruising pace, which it takes up
  // again after each hairpin and crossing.
  Ride& leaveStart(float length, float carefulSpeed);

  // The player's train of `cars` cars. The stop volumes begin far enough into
  // their pieces for the whole train to stand on the piece when it brakes:
  // 12 m in (15 m in the car park) for up to three cars, 16 m for four.
  Ride& train(int cars);
  // A bend of `radius` turning `degrees` and the `runIn` metres of straight
  // after it: the approach to a station, most often.
  Ride& approach(float radius, float degrees, float runIn);
  // A station's own 60 m braking piece with its stop volume and the platform
  // on `side`, where the passengers wait.
  Ride& station(std::string piece, std::string title, int side,
                std::vector<PassengerData> passengers = {});

  // A chain lift, with the climb sound's volume at its foot.
  Ride& liftHill(std::string piece, float length, float rise, const Cue& camera = {});
  // A speed check: a train set to 90 or more fails there.
  Ride& speedCheck(std::string piece, float distance);
  // A level crest whose speed check, `checkAt` metres in, guards the drop
  // beyond it.
  Ride& checkedCrest(std::string piece, float length, float checkAt, const Cue& camera = {});
  // A drop braked to the set speed, with the drop sound's volume at its top.
  Ride& plunge(std::string piece, float length, float fall, const Cue& camera = {});
  // The straight at the foot of a drop, where the close chase takes over.
  Ride& runOut(std::string piece, float length, float chaseAt);

  Ride& hairpin(const Hairpin& curve);
  Ride& crossingTraffic(const CrossingTraffic& traffic);

  // The points, with "cannotSwitch" just past them on every way out (the
  // right way's first).
  Ride& points(const SwitchData& points);
  // A wrong way off the points that runs across a works line.
  Ride& spurAcross(CourseData spur, const WorksLine& line);
  // A wrong way off the points onto a bridge that ends in thin air.
  Ride& brokenBridge(CourseData bridge, const BrokenEnd& end);
  // The old viaduct of levels 8 and 15: a curve of radius 60 off the points,
  // a ramp 10 m up and a 45 m span, broken off at its far end.
  Ride& oldViaduct(std::string fromPoints, float degrees, float rampLength);

  // "ParkGate", 60 m straight with the wide view 10 m in; the park's family
  // coaster waits on its loop from `loopStart` until the train gets there.
  Ride& parkGate(const glm::vec3& loopStart, float startDistance);
  // The last bend, "HomeBend", where the careful line slows for the car park,
  // and the `runIn` metres of straight after it, if any.
  Ride& homeBend(float radius, float degrees, float runIn, float carefulSpeed);
  // The end of the ride: a 60 m braking piece under the car park's shed on
  // `side`, the buffer stop where its rails end.
  Ride& parkUnderShed(int side);

 private:
  void place(const std::string& piece, const Cue& cue);
  void limitSafeSpeed(float speed);

  LevelData& level_;
  // Set by leaveStart.
  float cruisingPace_ = 0.0f;
  float platformInset_ = 12.0f;
  float parkingInset_ = 15.0f;
};

}  // namespace cc
