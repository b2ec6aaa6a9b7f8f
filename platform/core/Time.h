#pragma once

#include <cstdint>

namespace cc {

// The world's clocks. Game time runs at the time scale (0 stops it); the
// unscaled clock always runs. Inside a physics step deltaTime() is the step.
class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // Longest frame the game accepts; a longer (late) frame counts as this long.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedDeltaTime() const { return kFixedDeltaTime; }
  float timeScale() const { return timeScale_; }
  // Takes effect from the next frame on; negative values count as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  uint64_t frameCount() const { return frameCount_; }
  // How far game time has run past the last physics step, as a fraction of a
  // step (0 to 1): renderers draw bodies this far between their last two
  // poses.
  double fixedStepFraction() const { return fixedAccumulator_ / kFixedDeltaTime; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class World;

  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace cc
