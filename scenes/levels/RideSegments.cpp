/*
 * Composes a level from ready-made stretches of ride. Each step adds track to the course or to a
 * side track and records what belongs to it, such as triggers, paces, couplings and stops, then
 * returns the ride so that steps can be chained. Pieces of the main course are laid in the order
 * of the calls. Some steps leave values for later ones: train() sets the insets that station() and
 * parkUnderShed() read, and leaveStart() sets the pace that hairpin() and crossingTraffic() return
 * to, so those two come first.
 */
#include "scenes/levels/RideSegments.h"

#include <algorithm>
#include <utility>

#include "state/SceneNames.h"

namespace cc {

namespace {

// Station and parking pieces are long enough for a train braking into its
// stop volume from full speed; the volumes themselves are shorter.
constexpr float kPlatformPiece = 60.0f;
// Even with the 16 m inset of a long train, the stop volume ends at 46 m and the parking volume at
// 41 m, both within the 60 m piece.
constexpr float kStopLength = 30.0f;
constexpr float kParkingLength = 25.0f;
constexpr const char* kParkingPiece = "Parking";
constexpr const char* kParkGatePiece = "ParkGate";
constexpr const char* kHomeBendPiece = "HomeBend";
// A speed check fails from a setting of 90 on.
constexpr float kSpeedCheckSafe = 89.0f;

// The works cart and the park's family coaster are held at their speed by
// gentle drives of their own.
PieceDrive holding(float speed) {
  return {speed, 2500.0f, speed, 3000.0f};
}

// An empty course gives an empty name instead of reading past the list.
std::string lastPieceOf(const CourseData& course) {
  return course.pieces.empty() ? std::string() : course.pieces.back().name;
}

}  // namespace

void Ride::place(const std::string& piece, const Cue& cue) {
  // An empty volume name means no cue, which lets a caller leave out an optional camera.
  if (!cue.volume.empty()) level_.trigger(cue.volume, piece, cue.distance);
}

void Ride::limitSafeSpeed(float speed) {
  // The limit can only go down, so the strictest hazard wins in whatever order they are added. A
  // speed check at 89 followed by a hairpin at 60 leaves 60.
  level_.safeSpeed = std::min(level_.safeSpeed, speed);
}

Ride& Ride::on(const std::string& piece, const std::vector<Cue>& cues) {
  for (const Cue& cue : cues) place(piece, cue);
  return *this;
}

// ---------------------------------------------------------------- start and stops

Ride& Ride::startStraight(float length) {
  level_.course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(length);
  return *this;
}

Ride& Ride::leaveStart(float length, float carefulSpeed) {
  startStraight(length);
  // The name can be read only once the first straight is laid.
  const std::string start = level_.course.firstPiece();
  level_.trigger(triggers::kCam0, start, 20.0f);
  level_.paceAt(start, 0.0f, carefulSpeed);
  cruisingPace_ = carefulSpeed;
  return *this;
}

Ride& Ride::train(int cars) {
  level_.cars = cars;
  // Trains of more than three cars stop further into the piece. Shorter ones leave the insets as
  // they are, so this has to run before the stops are added.
  if (cars > 3) {
    platformInset_ = 16.0f;
    parkingInset_ = 16.0f;
  }
  return *this;
}

Ride& Ride::approach(float radius, float degrees, float runIn) {
  level_.course.curve(radius, degrees).straight(runIn);
  return *this;
}

Ride& Ride::station(std::string piece, std::string title, int side,
                    std::vector<PassengerData> passengers) {
  // The piece name is copied here and moved only afterwards. The closing cruise() ends the station
  // drive, so that it doesn't carry over to the pieces that follow.
  level_.course.station().straight(kPlatformPiece).name(piece).cruise();
  StationData stop;
  stop.title = std::move(title);
  stop.piece = std::move(piece);
  stop.distance = platformInset_;
  stop.length = kStopLength;
  stop.side = side;
  stop.passengers = std::move(passengers);
  level_.stations.push_back(std::move(stop));
  return *this;
}

Ride& Ride::homeBend(float radius, float degrees, float runIn, float carefulSpeed) {
  level_.course.curve(radius, degrees).name(kHomeBendPiece);
  // The run-in is optional and has no name, so cues can't be put on it by name.
  if (runIn > 0.0f) level_.course.straight(runIn);
  level_.paceAt(kHomeBendPiece, 0.0f, carefulSpeed);
  return *this;
}

Ride& Ride::parkUnderShed(int side) {
  // No cruise() follows, unlike at a station, as the ride is meant to end here.
  level_.course.station().straight(kPlatformPiece).name(kParkingPiece);
  level_.parking = {kParkingPiece, parkingInset_, kParkingLength, side};
  return *this;
}

// ---------------------------------------------------------------- hills

Ride& Ride::liftHill(std::string piece, float length, float rise, const Cue& camera) {
  level_.course.lift().climb(length, rise).name(piece).cruise();
  level_.trigger(triggers::kClimbSound, piece, 2.0f);
  place(piece, camera);
  return *this;
}

Ride& Ride::speedCheck(std::string piece, float distance) {
  level_.trigger(triggers::kSpeedCheck, std::move(piece), distance);
  limitSafeSpeed(kSpeedCheckSafe);
  return *this;
}

Ride& Ride::checkedCrest(std::string piece, float length, float checkAt, const Cue& camera) {
  level_.course.cruise().straight(length).name(piece);
  // The name is passed as a copy because the camera cue below still needs it.
  speedCheck(piece, checkAt);
  place(piece, camera);
  return *this;
}

Ride& Ride::plunge(std::string piece, float length, float fall, const Cue& camera) {
  // The fall is given as a positive number and turned into a negative climb: a fall of 30 becomes
  // a rise of -30.
  level_.course.drop().climb(length, -fall).name(piece).cruise();
  level_.trigger(triggers::kDropSound, piece, 1.0f);
  place(piece, camera);
  return *this;
}

Ride& Ride::runOut(std::string piece, float length, float chaseAt) {
  level_.course.straight(length).name(piece);
  place(piece, {triggers::kCam0, chaseAt});
  return *this;
}

// ---------------------------------------------------------------- hazards

Ride& Ride::hairpin(const Hairpin& curve) {
  level_.course.straight(curve.approachLength).name(curve.approach);
  level_.course.curve(curve.radius, curve.degrees).name(curve.curve);
  level_.course.straight(curve.exitLength).name(curve.exit);
  // The weak strength is worked out from this curve's radius, its safe speed and the car spacing,
  // so it suits this curve only and is put back to strong on the exit.
  const int weak = couplingStrengthFor(curve.radius, curve.safeSpeed, level_.carSpacing);
  // Negative distances count back from the end of the approach. The slower pace begins 60 m before
  // the curve, the couplings weaken at 30 m and the side camera takes over at 15 m, so the
  // approach should be longer than 60 m.
  level_.couplings(curve.approach, -30.0f, weak);
  level_.trigger(curve.sideCamera, curve.approach, -15.0f);
  place(curve.curve, curve.onCurve);
  level_.couplings(curve.exit, 30.0f, kStrongCouplings);
  level_.trigger(triggers::kCam0, curve.exit, 35.0f);
  // The advised pace stays 5 below the limit: a safe speed of 70 gives 65.
  level_.paceAt(curve.approach, -60.0f, curve.safeSpeed - 5.0f);
  level_.paceAt(curve.exit, 15.0f, cruisingPace_);
  limitSafeSpeed(curve.safeSpeed);
  return *this;
}

Ride& Ride::crossingTraffic(const CrossingTraffic& traffic) {
  OtherCartData works;
  works.course = CourseData("AiTrack");
  works.course.across(traffic.crossing);
  works.course.drive(holding(traffic.speed)).straight(traffic.run);
  // The last 30 m hold a speed of 0, which brings the cart to rest after its run.
  works.course.drive(holding(0.0f)).straight(30.0f);
  // A level has one other cart, so a second call would replace the first.
  level_.otherCart = std::move(works);
  const std::string& crossed = traffic.crossing.piece;
  level_.trigger(traffic.wake.volume, crossed, traffic.wake.at);
  level_.holdAt(crossed, traffic.wake.waitAt, traffic.clearAt, cruisingPace_);
  return *this;
}

// ---------------------------------------------------------------- points and wrong ways

Ride& Ride::points(const SwitchData& points) {
  level_.trackSwitch = points;
  // A negative position turns into a huge number, fails the range test and matches no index below,
  // so each position then gets its trigger from the loop.
  const auto right = static_cast<size_t>(points.rightPosition);
  if (right < points.positions.size()) {
    // The right way's trigger is added before the others. With positions 0 to 2 and 1 as the right
    // one, the order is 1, 0, 2.
    level_.trigger(triggers::kCannotSwitch, points.positions[right], 6.0f);
  }
  for (size_t i = 0; i < points.positions.size(); ++i) {
    if (i != right) level_.trigger(triggers::kCannotSwitch, points.positions[i], 6.0f);
  }
  return *this;
}

Ride& Ride::spurAcross(CourseData spur, const WorksLine& line) {
  level_.branches.push_back(std::move(spur));
  SceneryTrackData works;
  works.course = CourseData(line.name);
  works.course.across(line.crossing).straight(line.length);
  level_.sceneryTracks.push_back(std::move(works));
  level_.trigger(triggers::kTrackCrossed, line.crossing.piece, line.stopAt);
  return *this;
}

Ride& Ride::brokenBridge(CourseData bridge, const BrokenEnd& end) {
  // The name has to be read before the bridge is moved into the branches.
  const std::string brokenPiece = lastPieceOf(bridge);
  level_.branches.push_back(std::move(bridge));
  TrackShape span = TrackShape::straight(end.fallen.length);
  // Drop and pitch are given as positive numbers and negated here, so the span leads downwards. It
  // starts beyond a gap after the broken piece.
  span.rise = -end.fallen.drop;
  span.startPitchDegrees = -end.fallen.pitch;
  span.endPitchDegrees = -end.fallen.pitch;
  SceneryTrackData fallen;
  fallen.course = CourseData(end.fallen.name);
  fallen.course.branchFrom(brokenPiece).gap(end.fallen.gap).add(span);
  level_.sceneryTracks.push_back(std::move(fallen));
  level_.trigger(triggers::kLevelFailed, brokenPiece, end.failAt);
  level_.landings.push_back({brokenPiece, end.landingAt, end.landingLength});
  return *this;
}

Ride& Ride::oldViaduct(std::string fromPoints, float degrees, float rampLength) {
  CourseData viaduct("Viaduct");
  viaduct.branchFrom(std::move(fromPoints)).curve(60.0f, degrees).name("Viaduct01");
  viaduct.lift().climb(rampLength, 10.0f).name("ViaductRamp");
  // This piece is laid last, so brokenBridge() takes it as the broken one. The level fails 28 m
  // along its 45 m.
  viaduct.cruise().straight(45.0f).name("Viaduct");
  level_.trigger(triggers::kClimbSound, "ViaductRamp", 2.0f);
  const FallenSpan span{
      .gap = 14.0f, .length = 22.0f, .drop = 8.0f, .pitch = 22.0f, .name = "FallenSpan"};
  return brokenBridge(std::move(viaduct), {.failAt = 28.0f, .landingAt = 20.0f, .fallen = span});
}

// ---------------------------------------------------------------- the park

Ride& Ride::parkGate(const glm::vec3& loopStart, float startDistance) {
  level_.course.straight(60.0f).name(kParkGatePiece);
  level_.trigger(triggers::kCam2, kParkGatePiece, 10.0f);
  WaitingTrainData family;
  family.course = CourseData("ParkLoop");
  family.course.from(loopStart, 90.0f).drive(holding(40.0f));
  // Two 80 m straights joined by two half turns of 25 m radius lead back to the start, about 317 m
  // in all.
  family.course.straight(80.0f).curve(25.0f, -180.0f).straight(80.0f).curve(25.0f, -180.0f);
  family.course.closeLoop();
  family.startDistance = startDistance;
  // The waiting train is tied to the gate piece laid above, so the two names must stay the same.
  family.releasePiece = kParkGatePiece;
  level_.waitingTrain = std::move(family);
  return *this;
}

}  // namespace cc
