#pragma once

namespace cc {

// Easing curves of the screen animations, as the usual tween libraries have
// them (Robert Penner's equations; the spring is the classic iTween spring).
// Each maps progress t in 0..1 to a blend factor that is exactly 0 at t = 0
// and exactly 1 at t = 1 (the ends are set, not computed); out-of-range
// progress is clamped. With u = 1 - t:
//   Linear      t
//   QuadOut     1 - u^2
//   CubicIn     t^3
//   CubicOut    1 - u^3
//   CubicInOut  4t^3 below one half, 1 - (2u)^3 / 2 above
//   ExpoOut     1 - 2^(-10t)
//   ElasticOut  2^(-10t) sin((10t - 0.75) 2pi/3) + 1  (overshoots, then rings)
//   BackOut     1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2  (overshoots by 10 %)
//   Spring      (sin(pi t (0.2 + 2.5 t^3)) u^2.2 + t) (1 + 1.2 u)
enum class Ease {
  Linear,
  QuadOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  ExpoOut,
  ElasticOut,
  BackOut,
  Spring,
};

float eased(Ease curve, float t);

// The shape of a punch: a swell that peaks at exactly 1 early on (t ~ 0.09),
// dips below and rings out to 0. It is e^(-6t) sin(4 pi t), scaled to that
// peak; the value at t = 1 is 0 within float rounding, and a punch tween lands
// exactly on its rest value anyway.
float punchCurve(float t);

}  // namespace cc
