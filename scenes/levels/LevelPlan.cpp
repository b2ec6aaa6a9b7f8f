/*
 * Turns a level's course data into placed track pieces, then checks that the cues and links refer
 * to pieces that exist. The constructor lays everything out twice: once unshifted, to find where
 * the world's origin should fall, and again moved so that this point lies at x = z = 0. Only then
 * are the rails sampled and the places checked. Planning and the later queries share one lookup by
 * piece name, so a course must be planned after the piece it leaves from or crosses. Problems are
 * gathered as text in errors_, and any from the first pass end the construction there, before
 * sampling.
 */
#include "scenes/levels/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "state/SceneNames.h"

namespace cc {

namespace {

// The help popup's trigger is where the world's origin goes. Without it the origin lies this far
// outside the park's corner.
constexpr float kOriginOutside = 150.0f;
// Distance along a piece between two sampled points, for the origin search and for measure().
constexpr float kRailSampleStep = 4.0f;

// Every level has the other cart; where it never wakes, it stands on a short
// siding beside the start.
OtherCartData idleOtherCart(const CourseData& course) {
  OtherCartData idle;
  idle.course = CourseData("AiTrack");
  const float h = glm::radians(course.heading);
  // At heading 0 the track runs towards +z and left is -x, the opposite of the right used in
  // fromStartFrame().
  const glm::vec3 left{-std::cos(h), 0.0f, std::sin(h)};
  idle.course.from(course.start + 14.0f * left, course.heading).straight(30.0f);
  return idle;
}

float headingOf(const glm::vec3& forward) {
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// The reverse of headingOf() for level directions: 0 degrees gives +z, 90 gives +x.
glm::vec3 along(float headingDegrees) {
  const float h = glm::radians(headingDegrees);
  return {std::sin(h), 0.0f, std::cos(h)};
}

}  // namespace

LevelPlan::LevelPlan(LevelData level) : level_(std::move(level)) {
  // Must come before planAll(), which plans the other cart's course along with the rest.
  if (!level_.otherCart) level_.otherCart = idleOtherCart(level_.course);
  planAll(glm::vec3(0.0f));
  if (!errors_.empty()) return;
  const glm::vec3 origin = originFor();
  // The height is left at 0, so the shift never raises or lowers the track.
  shift_ = {-origin.x, 0.0f, -origin.z};
  // planAll() clears only the errors. Pieces left from the first pass would make every name count
  // as a duplicate.
  pieces_.clear();
  planAll(shift_);
  measure();
  checkPlaces();
}

// ---------------------------------------------------------------- planning

void LevelPlan::planAll(const glm::vec3& shift) {
  errors_.clear();
  if (!planCourse(level_.course, CourseRole::Player, 0, shift)) return;
  // A branch may leave from another branch: plan those whose start is known
  // until none is left.
  std::vector<bool> tried(level_.branches.size(), false);
  // Repeats until a pass plans nothing new. If branch 0 leaves from a piece of branch 1, the first
  // pass plans only branch 1, the second plans branch 0 and the third ends the loop. A branch is
  // marked as tried even when its planning fails, so the loop always ends.
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t i = 0; i < level_.branches.size(); ++i) {
      if (tried[i] || !piece(level_.branches[i].branchOf)) continue;
      tried[i] = true;
      planCourse(level_.branches[i], CourseRole::Branch, static_cast<int>(i), shift);
      progress = true;
    }
  }
  // Two branches that leave from each other also end up here, since neither start ever becomes
  // known.
  for (size_t i = 0; i < tried.size(); ++i) {
    if (!tried[i]) {
      errors_.push_back("branch " + std::to_string(i) + " leaves from unknown piece \"" +
                        level_.branches[i].branchOf + "\"");
    }
  }
  if (level_.otherCart) planCourse(level_.otherCart->course, CourseRole::OtherCart, 0, shift);
  if (level_.waitingTrain) {
    planCourse(level_.waitingTrain->course, CourseRole::WaitingTrain, 0, shift);
  }
  for (size_t i = 0; i < level_.sceneryTracks.size(); ++i) {
    planCourse(level_.sceneryTracks[i].course, CourseRole::Scenery, static_cast<int>(i), shift);
  }
}

// A branch comes first, then a crossing, then the course's own start. Only the last adds the
// shift: the other two start from planned pieces that already contain it.
std::optional<TrackStart> LevelPlan::startOf(const CourseData& course, const glm::vec3& shift) {
  if (!course.branchOf.empty()) {
    const PlannedPiece* from = piece(course.branchOf);
    if (!from) return std::nullopt;
    TrackStart start = from->geometry.endAsStart();
    start.position += course.startGap * from->geometry.endPose().forward;
    return start;
  }
  if (course.crossing) {
    const CrossingData& where = *course.crossing;
    const std::optional<TrackPose> pose = poseAt(where.piece, where.distance);
    if (!pose) {
      errors_.push_back("crossing of unknown piece \"" + where.piece + "\"");
      return std::nullopt;
    }
    const float heading = headingOf(pose->forward) + where.angle;
    // Steps back from the crossing point, so that a straight lead-in reaches it. With a crossed
    // heading of 90, an angle of 90 and a lead-in of 20, the course heads 180 (-z) and starts 20
    // on the +z side.
    return TrackStart{pose->position - where.leadIn * along(heading), heading};
  }
  return TrackStart{course.start + shift, course.heading};
}

bool LevelPlan::planCourse(const CourseData& course, CourseRole role, int index,
                           const glm::vec3& shift) {
  if (course.pieces.empty()) {
    errors_.push_back("a course without pieces");
    return false;
  }
  const std::optional<TrackStart> start = startOf(course, shift);
  if (!start) return false;
  // A branch joins its piece smoothly; one beyond a gap keeps its own pitch.
  const bool joined = !course.branchOf.empty() && course.startGap <= 0.0f;
  const PlannedPiece* parent = joined ? piece(course.branchOf) : nullptr;
  // Pitch and bank are copied out before the loop appends to pieces_; after that, parent is only
  // tested for null, never read through.
  float pitch = parent ? parent->geometry.shape().endPitchDegrees : 0.0f;
  float bank = parent ? parent->geometry.shape().endBankDegrees : 0.0f;
  TrackStart at = *start;
  const size_t first = pieces_.size();
  for (size_t i = 0; i < course.pieces.size(); ++i) {
    const PieceData& data = course.pieces[i];
    if (piece(data.name)) errors_.push_back("two pieces named \"" + data.name + "\"");
    PlannedPiece planned;
    planned.data = data;
    planned.role = role;
    planned.courseIndex = index;
    TrackShape shape = data.shape;
    // The data's own start pitch and bank count only for the first piece of a course that does not
    // join smoothly. Every other piece takes over the end values before it, so the rails have no
    // kink.
    if (i > 0 || parent) {
      shape.startPitchDegrees = pitch;
      shape.startBankDegrees = bank;
    }
    planned.data.shape = shape;
    planned.geometry = TrackGeometry(shape, at);
    at = planned.geometry.endAsStart();
    pitch = shape.endPitchDegrees;
    bank = shape.endBankDegrees;
    if (i + 1 < course.pieces.size()) planned.next = course.pieces[i + 1].name;
    pieces_.push_back(std::move(planned));
  }
  PlannedPiece& last = pieces_.back();
  if (course.loop) last.next = pieces_[first].data.name;
  // Set after the loop link, so a course with both follows its join.
  if (!course.joins.empty()) last.next = course.joins;
  return true;
}

glm::vec3 LevelPlan::originFor() const {
  for (const TriggerData& volume : level_.triggers) {
    if (volume.name != triggers::kWakeOtherCartWithHelp) continue;
    if (const std::optional<TrackPose> pose = poseAt(volume.piece, volume.distance)) {
      return pose->position;
    }
  }
  // The minimum is taken per axis, giving a corner rather than a point on the rails. If the lowest
  // x is -40, the origin goes to -190 and the shift puts that corner at x = 150.
  glm::vec3 lowest(std::numeric_limits<float>::max());
  for (const PlannedPiece& planned : pieces_) {
    const float length = planned.geometry.length();
    for (float d = 0.0f; d <= length; d += kRailSampleStep) {
      lowest = glm::min(lowest, planned.geometry.poseAt(d).position);
    }
  }
  return lowest - glm::vec3(kOriginOutside, 0.0f, kOriginOutside);
}

void LevelPlan::measure() {
  railSamples_.clear();
  boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
  boundsMax_ = glm::vec3(std::numeric_limits<float>::lowest());
  for (const PlannedPiece& planned : pieces_) {
    const float length = planned.geometry.length();
    // The last sample is clamped to the end of the piece: a length of 10 gives 0, 4, 8 and 10. A
    // piece of no length still gives one sample.
    for (float d = 0.0f;; d += kRailSampleStep) {
      const glm::vec3 point = planned.geometry.poseAt(std::min(d, length)).position;
      railSamples_.push_back(point);
      boundsMin_ = glm::min(boundsMin_, point);
      boundsMax_ = glm::max(boundsMax_, point);
      if (d >= length) break;
    }
  }
}

// ---------------------------------------------------------------- checks

// A cue (a volume, a station, the car park, a pace note) must stand on a
// piece the level data names: a piece known only by its number along the
// course would hand the cue to another piece as soon as one is put in before
// it.
const PlannedPiece* LevelPlan::cuePiece(std::string_view what, const std::string& name) {
  const PlannedPiece* planned = piece(name);
  if (!planned) {
    errors_.push_back(std::string(what) + " on unknown piece \"" + name + "\"");
  } else if (!planned->data.named) {
    errors_.push_back(std::string(what) + " on piece \"" + name +
                      "\", which the level data does not name");
  }
  // An unnamed piece is reported but still returned, so the caller can check the range as well.
  return planned;
}

void LevelPlan::checkPlaces() {
  const auto within = [this](std::string_view what, const std::string& name, float distance,
                             float length) {
    const PlannedPiece* planned = cuePiece(what, name);
    if (!planned) return;
    // Safe to dereference, because cuePiece() has just found the name.
    const float from = *distanceOn(name, distance);
    const float rails = planned->geometry.length();
    // On a piece of length 50, a cue at -10 starts at 40: a length of 10 fits, 12 is reported. The
    // small allowance absorbs rounding.
    if (from < 0.0f || from + length > rails + 0.01f) {
      errors_.push_back(std::string(what) + " runs off piece \"" + name + "\"");
    }
  };
  for (const TriggerData& volume : level_.triggers) {
    within(volume.name, volume.piece, volume.distance, volume.length);
  }
  for (const StationData& stop : level_.stations) {
    within("station " + stop.title, stop.piece, stop.distance, stop.length);
  }
  for (const LandingData& landing : level_.landings) {
    if (!piece(landing.piece)) {
      errors_.push_back("landing under unknown piece \"" + landing.piece + "\"");
    }
  }
  within("parking", level_.parking.piece, level_.parking.distance, level_.parking.length);
  for (const PaceNote& note : level_.pace) cuePiece("pace note", note.piece);
  if (const auto& points = level_.trackSwitch) {
    if (!piece(points->piece))
      errors_.push_back("switch on unknown piece \"" + points->piece + "\"");
    for (const std::string& position : points->positions) {
      const PlannedPiece* branch = piece(position);
      if (!branch) errors_.push_back("switch position \"" + position + "\" is no piece");
    }
  }
  if (const auto& waiting = level_.waitingTrain) {
    if (!piece(waiting->releasePiece)) {
      errors_.push_back("waiting train released on unknown piece \"" + waiting->releasePiece +
                        "\"");
    }
  }
  for (const PlannedPiece& planned : pieces_) {
    // An empty link is no error; the piece simply leads nowhere.
    if (!planned.next.empty() && !piece(planned.next)) {
      errors_.push_back("piece \"" + planned.data.name + "\" links to unknown \"" + planned.next +
                        "\"");
    }
  }
}

// ---------------------------------------------------------------- reading

const PlannedPiece* LevelPlan::piece(std::string_view name) const {
  for (const PlannedPiece& planned : pieces_) {
    if (planned.data.name == name) return &planned;
  }
  return nullptr;
}

std::vector<const PlannedPiece*> LevelPlan::course(CourseRole role, int index) const {
  std::vector<const PlannedPiece*> found;
  for (const PlannedPiece& planned : pieces_) {
    if (planned.role == role && planned.courseIndex == index) found.push_back(&planned);
  }
  return found;
}

std::optional<float> LevelPlan::distanceOn(std::string_view name, float distance) const {
  const PlannedPiece* planned = piece(name);
  if (!planned) return std::nullopt;
  // A negative distance counts back from the end; nothing is clamped here.
  return distance < 0.0f ? planned->geometry.length() + distance : distance;
}

std::optional<TrackPose> LevelPlan::poseAt(std::string_view name, float distance) const {
  const std::optional<float> at = distanceOn(name, distance);
  if (!at) return std::nullopt;
  return piece(name)->geometry.poseAt(*at);
}

glm::vec3 LevelPlan::fromStartFrame(const glm::vec3& offset) const {
  const std::optional<TrackPose> start = poseAt(level_.course.firstPiece(), 0.0f);
  if (!start) return offset;
  // Flattened, so a sloping start does not tilt the frame. At heading 90, an offset of (2, 0, 5)
  // moves 5 along +x and 2 along -z.
  const glm::vec3 forward = glm::normalize(glm::vec3(start->forward.x, 0.0f, start->forward.z));
  const glm::vec3 right{forward.z, 0.0f, -forward.x};
  return start->position + offset.x * right + offset.y * glm::vec3(0.0f, 1.0f, 0.0f) +
         offset.z * forward;
}

// Measures level distance to the nearest sample, ignoring height. Between samples it reads
// slightly high: 3 beside a straight and 2 from the nearest sample gives about 3.6. Without
// samples the result is the largest float.
float LevelPlan::distanceToRails(const glm::vec3& point) const {
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec3& sample : railSamples_) {
    const glm::vec2 d{sample.x - point.x, sample.z - point.z};
    nearest = std::min(nearest, glm::length(d));
  }
  return nearest;
}

}  // namespace cc
