#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace cc {

class CartFreezer;
class GameObject;
class RailCart;
class TrackPiece;
class TrackSwitch;
class World;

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

}  // namespace cc
