#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Environment.h"
#include "platform/track/TrackGeometry.h"
#include "state/SceneNames.h"

namespace cc {

// A level of the game as plain data: the player's course as a chain of track
// pieces, the branches a switch chooses between, the trigger volumes along the
// track, the stations with their passengers, the other cart, a second train
// held by a freezer, the countdown, the camera flight and the scenery. The
// scene builder (LevelScene.h) turns it into a level scene.
//
// Units: lengths in metres, speeds in km/h, forces in newtons, angles in
// degrees (a positive turn goes right, a positive rise climbs). Places along
// the track are a piece name and a distance along its rails from its start; a
// negative distance counts back from the piece's end.

// What a piece does to the cars on it: pushes them up towards a target speed
// with at most a force, and holds them down towards a target with at most a
// force. On the player's course the slider writes both targets; the forces
// stay as the level gives them.
struct PieceDrive {
  float accelerationTarget = 0.0f;
  float accelerationForce = 0.0f;
  float brakeTarget = 0.0f;
  float brakeForce = 0.0f;
};

// The drives of the player's course, for cars of kCarMass: gentle track
// pushes and brakes at 4 and 6 m/s^2; a chain lift climbs slopes of up to
// 35 degrees; drops brake hard enough to hold the set speed on the steepest
// fall; stations and the parking place stop a train from full speed within
// 26 metres (15 m/s^2 net of the push of the slider).
inline constexpr float kCarMass = 500.0f;
namespace drives {
inline constexpr PieceDrive kCruise{0.0f, 2000.0f, 0.0f, 3000.0f};
inline constexpr PieceDrive kLift{0.0f, 3500.0f, 0.0f, 3500.0f};
inline constexpr PieceDrive kDrop{0.0f, 2000.0f, 0.0f, 4500.0f};
inline constexpr PieceDrive kStation{0.0f, 1500.0f, 0.0f, 9000.0f};
}  // namespace drives

struct PieceData {
  std::string name;
  TrackShape shape;
  PieceDrive drive;
  // Whether the level data names the piece (name(), or a course's first
  // name) rather than leaving it its number along the course. Only a named
  // piece may carry a cue: a number shifts when a piece is put in before it.
  bool named = false;
};

// A place along the track, as above: a piece and a distance along its rails.
// Trigger volumes, landings, the car park, crossings and pace notes each
// stand at one.
struct TrackPlace {
  std::string piece;
  float distance = 0.0f;
};

// Where another course crosses a piece of the player's: the crossing course
// runs straight through that place at `angle` to the track there, `leadIn`
// metres along its first piece, at the same height.
struct CrossingData : TrackPlace {
  float angle = 90.0f;
  float leadIn = 40.0f;
};

// A chain of pieces, each beginning where the last one ended. A course begins
// at a point, at the end of another course's piece (a branch: nothing links to
// it until a switch does) or across another course (CrossingData). Its last
// piece ends in a buffer stop unless it links back to the course's first
// piece (a loop) or into a named piece.
class CourseData {
 public:
  CourseData() = default;
  // `firstName` names the first piece; the others are `prefix` and a number
  // ("Track02", "Track03"...) unless they are named.
  CourseData(std::string prefix, std::string firstName = {});

  std::string prefix;
  std::string firstName;
  glm::vec3 start{0.0f};
  float heading = 0.0f;
  std::string branchOf;
  float startGap = 0.0f;
  std::optional<CrossingData> crossing;
  bool loop = false;
  std::string joins;
  std::vector<PieceData> pieces;

  CourseData& from(const glm::vec3& point, float headingDegrees);
  CourseData& branchFrom(std::string piece);
  // A branch that starts `metres` beyond the piece's end, not joined to it
  // (the far side of a broken bridge); it keeps its own start pitch.
  CourseData& gap(float metres);
  CourseData& across(const CrossingData& where);

  CourseData& straight(float length);
  CourseData& curve(float radius, float degrees);
  CourseData& climb(float length, float rise);
  // A curve that climbs (or drops) as it turns: a helix.
  CourseData& spiral(float radius, float degrees, float rise);
  CourseData& add(const TrackShape& shape);

  // Applies to the last piece added: the name the piece goes by in the
  // scene, and the one its cues use.
  CourseData& name(std::string pieceName);
  CourseData& bank(float startDegrees, float endDegrees);
  // Applies to the pieces added from now on.
  CourseData& drive(const PieceDrive& pieceDrive);
  CourseData& cruise() { return drive(drives::kCruise); }
  CourseData& lift() { return drive(drives::kLift); }
  CourseData& drop() { return drive(drives::kDrop); }
  CourseData& station() { return drive(drives::kStation); }

  CourseData& closeLoop();
  CourseData& joinInto(std::string piece);

  // The first piece's name; empty for a course without pieces.
  std::string firstPiece() const { return pieces.empty() ? std::string() : pieces.front().name; }

 private:
  std::string nextName() const;

  PieceDrive drive_ = drives::kCruise;
};

// A trigger volume across the track: a box `length` long along the rails
// from its place, `width` across and `height` above the rails.
struct TriggerData : TrackPlace {
  std::string name;
  float length = 2.0f;
  float width = 5.0f;
  float height = 5.0f;
  // For "cartPhysicChanger": the couplings' break force and torque.
  int breakTorque = 0;
};

// A passenger waiting on the first station's platform, and the seat of the
// lead car it takes (0 and 1 the front row, left and right; 2 and 3 the back).
struct PassengerData {
  std::string name;
  int seat = 0;
  float walkSpeed = 4.0f;
};

// A station: the volume "station1" that stops the train (`length` metres
// from its place), the platform beside it on `side` (+1 right, -1 left) with
// its "stop1" sign, and the passengers waiting there.
struct StationData {
  std::string title;
  std::string piece;
  float distance = 0.0f;
  float length = 30.0f;
  int side = 1;
  std::vector<PassengerData> passengers;
};

// Where cars let go of the rails come down: a "station1" volume on the
// ground under the track, `length` metres from its place on (beyond the
// piece's end if need be), so that a derailed ride ends like a lost station
// stop, 6 s after the wreck lands. It carries the station tag like the real
// stops and is made after them, so that the controller never retires it.
struct LandingData : TrackPlace {
  float length = 80.0f;
  float width = 30.0f;
};

// The end of the ride: the volume "parkTrigger" and the car park's shed.
struct ParkingData : TrackPlace {
  float length = 25.0f;
  int side = 1;
};

// A track switch at the end of `piece`; each position names the first piece
// that follows it there. The ride goes on by `rightPosition`; the others end
// in failure.
struct SwitchData {
  std::string piece;
  std::vector<std::string> positions;
  int startPosition = 0;
  int rightPosition = 0;
};

// The other cart "AiCart" on a course of its own that crosses the player's;
// it sleeps until a trigger wakes it, then the course's drives move it. A
// level without one keeps it asleep on a short siding beside the start.
struct OtherCartData {
  CourseData course;
  float startDistance = 5.0f;
};

// A second train that waits on its own course, held by a CartFreezer until
// the player's lead car reaches `releasePiece`.
struct WaitingTrainData {
  CourseData course;
  int cars = 2;
  float startDistance = 12.0f;
  std::string releasePiece;
};

// Track that carries no car: a siding, the remains of a bridge.
struct SceneryTrackData {
  CourseData course;
  bool supports = true;
};

// The countdown's start; 0:00 never runs out.
struct CountdownData {
  int minutes = 0;
  int seconds = 0;
};

// The opening flight begins at `flightStart`, given in the frame of the
// train's start (right, up, forward); it ends, and every station stop and the
// parking shot fly to, `flightEnd` in the lead car's own frame, so the stops
// are framed wherever they are. It stands off the side away from the platforms,
// low enough to look under a station roof, so the boarding is seen across the
// train.
struct CameraData {
  glm::vec3 flightStart{-30.0f, 28.0f, -50.0f};
  glm::vec3 flightEnd{-10.0f, 3.0f, -4.0f};
};

enum class PropKind { Tree, Pine, Rock, House, Tower, Tent, Lamp, Flag };

// A scenery object; `size` scales the kind's usual size.
struct PropData {
  PropKind kind = PropKind::Tree;
  glm::vec3 position{0.0f};
  float size = 1.0f;
  float heading = 0.0f;
};

// Scenery scattered around the course, away from the rails.
struct ScatterData {
  int trees = 24;
  int pines = 0;
  int rocks = 8;
  int houses = 4;
  int seed = 1;
};

// The driving line of a careful player: from this place on, set this speed.
// A hold (speed 0 with `holdUntilOtherCartAt` set) waits there until the other
// cart is that far along its course (past the crossing), then goes on at
// `resumeSpeed`.
struct PaceNote : TrackPlace {
  float speed = 0.0f;
  float holdUntilOtherCartAt = -1.0f;
  float resumeSpeed = 0.0f;
};

struct LevelData {
  int number = 0;
  std::string title;
  // What the level teaches, for the level page and the play-by-play.
  std::string teaches;

  // The player's course; its first piece is "TrackMain".
  CourseData course{"Track", names::kMainTrack};
  std::vector<CourseData> branches;
  std::optional<SwitchData> trackSwitch;
  int cars = 3;
  float carSpacing = 4.0f;
  // Where the lead car stands on "TrackMain" at the start; the cars behind it
  // stand on the same piece.
  float startDistance = 10.0f;

  std::vector<StationData> stations;
  std::vector<LandingData> landings;
  ParkingData parking;
  std::vector<TriggerData> triggers;

  std::optional<OtherCartData> otherCart;
  std::optional<WaitingTrainData> waitingTrain;
  std::vector<SceneryTrackData> sceneryTracks;

  CountdownData countdown;
  CameraData camera;
  EnvironmentLook look;
  // What the land round the course holds besides rolling ground, for the
  // window to shape it by: any of "mountains", "river", "dunes" and
  // "highlands", separated by spaces.
  std::string landscape;
  ScatterData scatter;
  std::vector<PropData> props;

  // The highest speed to set that passes every hazard of the level safely
  // (100, the top, where nothing limits it), as the level page states it.
  float safeSpeed = 100.0f;
  // The careful line, in ride order; it starts at "TrackMain".
  std::vector<PaceNote> pace;

  LevelData& trigger(std::string name, std::string piece, float distance);
  // A coupling strength change: `breakTorque` for the couplings from here on.
  LevelData& couplings(std::string piece, float distance, int breakTorque);
  LevelData& paceAt(std::string piece, float distance, float speed);
  LevelData& holdAt(std::string piece, float distance, float otherCartAt, float resumeSpeed);
};

// The couplings' strength away from the curves that test them: far above any
// load a train can put on them.
inline constexpr int kStrongCouplings = 1000000;

// The strength at which couplings of kCarMass cars, `spacing` apart, break on
// a level curve of `radius` taken at `safeSpeed` km/h: the cross load
// m v^2 / r at the coupling's lever arm (half the spacing).
int couplingStrengthFor(float radius, float safeSpeed, float spacing);

// The level's moods.
namespace moods {
EnvironmentLook sunnyMorning();
EnvironmentLook brightNoon();
EnvironmentLook goldenAfternoon();
EnvironmentLook sunset();
EnvironmentLook dusk();
EnvironmentLook night();
EnvironmentLook overcast();
EnvironmentLook desert();
EnvironmentLook snow();
EnvironmentLook autumn();
}  // namespace moods

}  // namespace cc
