#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace cc {

class Button;
class CartFreezer;
class GameManager;
class GameObject;
class RailCart;
class Slider;
class SpeedControl;
class TrackPiece;
class TrackSwitch;
class World;

// The laws the driver plans with. Speeds in km/h, distances in metres.
namespace driving {

// What the speed control writes for a lever at `lever` in a frame of
// `frameSeconds` of game time: lever x frame time x factor, up to the cap.
float writtenSpeed(float lever, float frameSeconds, float factor, float cap);
// The highest lever position whose written speed is at most `speed`, within
// 0..leverMax; 0 when the frame time is 0 (nothing could be written).
float leverFor(float speed, float frameSeconds, float factor, float leverMax);

// The fastest a car of `mass` kg may take a point of track where the
// curvature across the car is `across` (1/m, signed) and gravity across it is
// `gravityAcross` (m/s^2), when its coupling breaks at a cross force of
// `crossLimit` newtons. Unlimited (a large number) on the straight.
float couplingSafeSpeed(float mass, float crossLimit, float across, float gravityAcross);

// The fastest a train may go `distance` before a point it must pass at
// `speedThere`, braking at `deceleration` m/s^2.
float approachSpeed(float speedThere, float distance, float deceleration);

// Seconds to cover `distance` from `speed`, speeding up at `acceleration`
// m/s^2 until `cruise` (all km/h except the acceleration).
double secondsToCover(float distance, float speed, float cruise, float acceleration);

}  // namespace driving

// A level as the driver reads it from its scene, once, when the ride scene
// appears: the track pieces with their bends and slopes sampled every few
// metres, where along the pieces the lead car is inside each trigger volume,
// where other carts' tracks cross ours, the switches, and the trains.
class RideMap {
 public:
  static constexpr float kSampleStep = 2.0f;

  struct Volume {
    Ref<GameObject> object;
    std::string name;
    // Coupling strength that a "cartPhysicChanger" volume applies.
    float breakTorque = 0.0f;
  };
  // Where along a piece the lead car's centre is inside a volume.
  struct Passage {
    int volume = 0;
    float enter = 0.0f;
    float leave = 0.0f;
  };
  // Another train's track crossing this piece.
  struct Crossing {
    int other = 0;
    float at = 0.0f;
    float halfWidth = 0.0f;
    // Along the other train's course.
    float otherAt = 0.0f;
    float otherHalfWidth = 0.0f;
  };
  struct Piece {
    Ref<TrackPiece> piece;
    std::string name;
    float length = 0.0f;
    // Sine of the piece's steepest fall (0 on a climb or the level).
    float steepestFall = 0.0f;
    // Net braking (m/s^2) of the piece's brakes on a car, less the pull of
    // its steepest fall.
    float braking = 0.0f;
    // Net stopping of the piece when its brake target is 0 and its push still
    // works (a station stop), m/s^2.
    float stopping = 0.0f;
    // Per sample: curvature across the car (1/m) and gravity across it, and
    // the largest of each along the piece.
    std::vector<float> across;
    std::vector<float> gravityAcross;
    float sharpest = 0.0f;
    float steepestLean = 0.0f;
    std::vector<Passage> passages;
    std::vector<Crossing> crossings;
    // The switch that sets this piece's next link, or -1.
    int trackSwitch = -1;
  };
  struct Switch {
    Ref<TrackSwitch> points;
    int piece = -1;
    std::vector<int> positions;
  };
  // A train other than the player's, on a course of its own.
  struct OtherTrain {
    Ref<RailCart> lead;
    std::string name;
    // From the lead's centre back to the end of its last car, and forward to
    // its nose.
    float length = 0.0f;
    float halfLength = 0.0f;
    // The fastest any piece of its course drives it.
    float topSpeed = 0.0f;
    std::vector<int> course;
    std::vector<float> offsets;
    float courseLength = 0.0f;
    bool loop = false;
    Ref<CartFreezer> freezer;
  };
  struct Car {
    Ref<RailCart> cart;
    // Centre behind the lead's centre.
    float offset = 0.0f;
    float mass = 1.0f;
    // Cross force at which its coupling to the car in front breaks, for a
    // strength (break force and torque) of 1.
    float leverFactor = 1.0f;
  };

  // False (and an empty map) when the scene is not a ride: no "Cart1".
  bool build(World& world);

  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<Volume>& volumes() const { return volumes_; }
  const std::vector<Switch>& switches() const { return switches_; }
  const std::vector<OtherTrain>& others() const { return others_; }
  const std::vector<Car>& train() const { return train_; }
  // -1 for a piece the map doesn't know.
  int indexOf(const TrackPiece* piece) const;
  // From the lead's centre back to the end of the last car, and forward to
  // its nose.
  float trainLength() const { return trainLength_; }
  float carHalfLength() const { return carHalfLength_; }
  float carMass() const { return train_.empty() ? 1.0f : train_.front().mass; }
  int mainTrack() const { return mainTrack_; }

 private:
  void addPieces(World& world);
  void addVolumes(World& world);
  void addTrains(World& world);
  void addSwitches(World& world);
  void locatePassages();
  void locateCrossings();
  std::vector<int> courseFrom(int piece) const;

  std::vector<Piece> pieces_;
  std::vector<Volume> volumes_;
  std::vector<Switch> switches_;
  std::vector<OtherTrain> others_;
  std::vector<Car> train_;
  float trainLength_ = 0.0f;
  float carHalfLength_ = 0.0f;
  int mainTrack_ = -1;
  std::unordered_map<const TrackPiece*, int> index_;
};

// A driver that plays a level as a player would: it reads the level's layout
// from the scene when the ride appears, watches the lead car, the HUD and the
// popups, and answers with the player's controls only: the speed lever
// ("Verticle Slider"), the HUD's switch button, and taps on the popups'
// buttons. At most one input per frame, queued before the frame like a
// player's touch.
//
// How it drives: the lever is set so that the written speed is the fastest
// the stretch ahead allows: full speed by default; under the speed check's
// limit before a "speedCheck" volume; slow enough for the couplings on bends
// (from the strengths the "cartPhysicChanger" volumes set and the curvature
// under every car); slow enough to stop in a station's piece; to a stop
// before a crossing while another cart could be on it, before points set for
// a wrong branch until they are switched, and before the end of the track.
// After a station stop it moves the lever again so that the course is
// rewritten. It answers the tutorials: full lever at the throttle hand, lever
// to 0 at the brake hand, the switch button at the switch hand, and the
// other-cart warning's close button; it resumes from the pause page.
class Autopilot {
 public:
  // What the driver did or saw, in game seconds, for a play-by-play.
  struct Event {
    double time = 0.0;
    std::string text;
  };
  using Reporter = std::function<void(const Event&)>;

  Autopilot();
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

  // Looks at the world between frames and queues the player's input for the
  // next frame's input phase.
  void beforeFrame(World& world);
  // A new run begins: forget the ride.
  void forgetRun();

  // The speed the driver last chose, and why (for tests and the report).
  float wantedSpeed() const { return wanted_; }
  const std::string& wantedBecause() const { return because_; }
  bool drivingALevel() const { return ride_ != nullptr; }
  // The level being driven; null outside a ride.
  const RideMap* map() const;

 private:
  struct Ride;
  struct Step;
  struct Limit;
  struct Route;

  bool findRide(World& world);
  bool startRide(World& world, GameManager& controller);
  void watch(World& world);
  void watchVolumes(World& world);
  bool answerHelp(World& world);
  void drive(World& world);
  void plan(World& world);
  Route routeAhead() const;
  void limitsForSwitches(const Route& route, std::vector<Limit>& limits, int& end);
  void limitsForVolumes(const Route& route, int& end, std::vector<Limit>& limits);
  void limitsForBends(const Route& route, int end, std::vector<Limit>& limits);
  bool bendsCanLimit(const Route& route, int end, float reach, float strength,
                     const std::vector<std::pair<float, float>>& changes) const;
  void limitsForCrossings(const Route& route, int end, std::vector<Limit>& limits);
  void limitForTrackEnd(const Route& route, int end, std::vector<Limit>& limits);
  struct Clearance;
  Clearance crossingClearance(const Route& route, const RideMap::Crossing& crossing, float enter,
                              float leave) const;
  int verdictOf(int trackSwitch, int position);
  int verdictFrom(int piece, int depth);
  bool leadOnCourse() const;
  void pressSwitch(World& world, const std::string& why);
  void moveLever(World& world, float lever, const std::string& why, float goal);
  void setOffAfterAStop(World& world, float wanted, float frame);
  float frameSeconds(const World& world) const;
  float strengthNow() const;
  float speedCap() const;
  void report(const World& world, std::string text);

  Reporter reporter_;
  // The scene the driver last looked at: a level or not.
  Ref<GameObject> sceneMarker_;
  std::unique_ptr<Ride> ride_;
  float wanted_ = 0.0f;
  std::string because_;
  // The speed the binding limit asks for in the end, and whether it caps the
  // written speed (a speed check) rather than the cart's.
  float goal_ = 0.0f;
  bool wantedIsACap_ = false;
};

}  // namespace cc
