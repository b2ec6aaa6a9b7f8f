/*
 * Evaluates the easing formulas and the punch shape in double precision and returns floats.
 * eased() settles both ends itself and leaves only the progress between them to curveAt(), while
 * punchCurve() divides by a peak worked out once.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cc {

namespace {

constexpr double kPi = std::numbers::pi;

double cubed(double x) {
  return x * x * x;
}

double elasticOut(double t) {
  constexpr double kPeriod = 2.0 * kPi / 3.0;
  // The 0.75 makes the sine -1 at t = 0, so the curve starts at 1 - 1 = 0.
  return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kPeriod) + 1.0;
}

double backOut(double t) {
  constexpr double kOvershoot = 1.70158;
  const double s = t - 1.0;
  return 1.0 + (kOvershoot + 1.0) * cubed(s) + kOvershoot * s * s;
}

double spring(double t) {
  const double u = 1.0 - t;
  return (std::sin(t * kPi * (0.2 + 2.5 * cubed(t))) * std::pow(u, 2.2) + t) * (1.0 + 1.2 * u);
}

double curveAt(Ease curve, double t) {
  const double u = 1.0 - t;
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::QuadOut:
      return 1.0 - u * u;
    case Ease::CubicIn:
      return cubed(t);
    case Ease::CubicOut:
      return 1.0 - cubed(u);
    case Ease::CubicInOut:
      // Both halves give 0.5 at t = 0.5, so they join without a jump.
      return t < 0.5 ? 4.0 * cubed(t) : 1.0 - cubed(2.0 * u) / 2.0;
    case Ease::ExpoOut:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::ElasticOut:
      return elasticOut(t);
    case Ease::BackOut:
      return backOut(t);
    case Ease::Spring:
      return spring(t);
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}

constexpr double kPunchDecay = 6.0;
constexpr double kPunchSwing = 4.0 * kPi;

double punchPeak() {
  // The slope of e^(-at) sin(bt) is zero where tan(bt) = b / a; the first such t is about 0.09,
  // where the height is about 0.53.
  const double peakAt = std::atan(kPunchSwing / kPunchDecay) / kPunchSwing;
  return std::exp(-kPunchDecay * peakAt) * std::sin(kPunchSwing * peakAt);
}

}  // namespace

float eased(Ease curve, float t) {
  // The formulas meet their ends only up to rounding (back out gives 2e-16
  // at 0); a tween that hasn't moved yet or has arrived must sit exactly.
  if (t <= 0.0f) return 0.0f;
  // ExpoOut reaches only 1 - 2^(-10), about 0.999, by formula, so this closes the last gap.
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(curveAt(curve, t));
}

float punchCurve(float t) {
  static const double peak = punchPeak();
  const double x = std::clamp(static_cast<double>(t), 0.0, 1.0);
  return static_cast<float>(std::exp(-kPunchDecay * x) * std::sin(kPunchSwing * x) / peak);
}

}  // namespace cc
