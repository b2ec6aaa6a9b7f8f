#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameManager;
class RailCart;
class Slider;
class TrackPiece;
class TrackSwitch;

// The pieces of a course, produced one at a time: the first piece, then each
// following piece by its raw next link (no switch logic), up to a missing link
// or until the walk comes round to a piece it has already given. So a closed
// loop gives every piece once, and so does a lead-in that runs into a circuit.
// A walk is single-pass and meant for the frame it is made in.
class PieceWalk {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = TrackPiece*;
    using difference_type = std::ptrdiff_t;
    using pointer = TrackPiece* const*;
    using reference = TrackPiece*;

    iterator() = default;
    TrackPiece* operator*() const { return current_; }
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return current_ == nullptr; }

   private:
    friend class PieceWalk;
    iterator(PieceWalk* walk, TrackPiece* current) : walk_(walk), current_(current) {}

    PieceWalk* walk_ = nullptr;
    TrackPiece* current_ = nullptr;
  };

  explicit PieceWalk(TrackPiece* first) : first_(first) {}

  iterator begin();
  std::default_sentinel_t end() const { return {}; }
  // Walks only as far as it needs to.
  bool contains(const TrackPiece* piece);

 private:
  // True the first time a piece is offered.
  bool pass(const TrackPiece* piece) { return given_.insert(piece).second; }

  TrackPiece* first_ = nullptr;
  std::unordered_set<const TrackPiece*> given_;
};

// Turns the player's vertical speed slider into speed settings on the rails.
// The cart has no throttle of its own: every piece of the player's course is
// given the slider's speed as its acceleration and brake target, so the train
// speeds up or slows down wherever it is on that course. It also moves the
// track switch for the in-ride switch button and ends the two help steps of
// the first level (full throttle, then full brake).
class SpeedControl : public Component {
  CC_COMPONENT(SpeedControl)
 public:
  // A course the player can drive: its slider and the first piece of its track.
  struct Course {
    Ref<Slider> speedSlider;
    float lastSliderValue = 0.0f;
    Ref<TrackPiece> track;
  };

  static void describe(ClassBuilder<SpeedControl>& c);

  std::vector<Course> courses;
  // The player's cart, found when the control starts.
  Ref<RailCart> cart;
  float cartMaxSpeed = 100.0f;
  float cartSpeedCalculator = 30.0f;
  static inline Ref<SpeedControl> _instance;
  float preVal = 0.0f;
  // Always written as a pair, one true and one false.
  bool increaseSpeed = false;
  bool decreaseSpeed = true;
  bool canSwitch = false;
  Ref<TrackSwitch> tSwitcher;

  void start() override;
  void update() override;

  void WipeSliders();
  static PieceWalk GetPieces(TrackPiece* track) { return PieceWalk(track); }
  void SwitchTrack();
  void SwitchTrack1();
  void SwitchTrack0();

 private:
  enum class Step { Rising, Falling, None };

  RailCart* findPlayersCart() const;
  std::optional<std::string> missingForChange(const Course& course) const;
  // Each returns false when a scene error stops the rest of this frame's work.
  bool applySliderChange(Course& course, float value, GameManager& controller);
  bool keepCartOnCourse(TrackPiece& first);
  bool setPieceSpeed(TrackPiece& piece, float value, GameManager& controller);
  bool risingStep(TrackPiece& piece, float value, GameManager& controller);
  bool fallingStep(TrackPiece& piece, float value, GameManager& controller);
  bool endAccelerationHelp(TrackPiece& piece, GameManager& controller);
  bool endBrakeHelp(GameManager& controller);
  Step direction(float value);
  void writeSpeedLaw(TrackPiece& piece, float value) const;
  void capSpeeds(TrackPiece& piece) const;
  Slider* helpSlider() const;
  TrackSwitch* switchToMove() const;
  void reportOnce(const std::string& what);

  bool hasCart_ = false;
  // The course trouble last written, until the courses work again.
  ReportOnce missing_;
};

// Scripts and dumps read a course as [speedSlider, lastSliderValue, track].
template <>
struct FieldCodec<SpeedControl::Course> {
  static constexpr Value::Kind kind = Value::Kind::List;
  static Value toValue(const SpeedControl::Course& course);
  static bool fromValue(const Value&, SpeedControl::Course&) { return false; }
};

}  // namespace cc
