/*
 * Draws the icons, backdrops and cloud cover as pixels computed from formulas. An icon is a stack
 * of shapes given as signed distances, which Painter samples at pixel centres, turns into
 * soft-edged coverage and blends back to front. A backdrop goes the other way: for one pixel at a
 * time it works out sky, hills, coaster, trees and fireworks as three layer values, then blends
 * the result once. Nothing keeps state between calls, and what looks random comes from hashing
 * coordinates with a seed, so the same arguments give the same pixels.
 */
#include "app/window/ui/PictureArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>

namespace cc {

namespace {

using Vec = glm::vec2;
// A signed distance: negative inside a shape.
using Shape = std::function<float(Vec)>;

constexpr float kPi = std::numbers::pi_v<float>;

float circle(Vec p, Vec center, float radius) {
  return glm::length(p - center) - radius;
}

// `half` includes the rounded corners: adding the radius shrinks the box, and subtracting it at
// the end grows it back with round corners. The radius must not exceed the smaller half-side, or
// the sides move away from where `half` puts them. The min term supplies the negative depth where
// the length is zero.
float roundedBox(Vec p, Vec center, Vec half, float radius) {
  const Vec q = glm::abs(p - center) - half + radius;
  return glm::length(glm::max(q, Vec(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(Vec p, Vec a, Vec b, float radius) {
  const Vec pa = p - a;
  const Vec ba = b - a;
  // Where along the line the nearest point lies, held to 0..1 so that the ends come out round. The
  // two ends must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

// The width counts to either side of the radius: 0.34 with a width of 0.012 covers radii 0.328 to
// 0.352.
float ring(Vec p, Vec center, float radius, float width) {
  return std::abs(glm::length(p - center) - radius) - width;
}

// A convex polygon, corners in order.
float polygon(Vec p, const std::vector<Vec>& corners) {
  float inside = -1e9f;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec a = corners[i];
    const Vec b = corners[(i + 1) % corners.size()];
    const Vec edge = glm::normalize(b - a);
    // Points outward when the corners run clockwise as seen on screen, with y down: a top edge
    // from left to right is (1, 0) and its normal (0, -1), which is up. In the opposite order the
    // inside would turn positive and go unpainted. Neighbouring corners must differ, since a zero
    // edge has no direction.
    const Vec normal{edge.y, -edge.x};
    // The largest distance from a side's line decides, so the result is negative only for a point
    // behind all the sides.
    inside = std::max(inside, glm::dot(p - a, normal));
  }
  return inside;
}

// Starts at the top and goes clockwise in steps of 36 degrees, with tips at even indices and
// notches at odd ones. star() picks corners by that parity, and polygon() needs that direction.
std::vector<Vec> starCorners(Vec center, float outer, float inner) {
  std::vector<Vec> corners;
  for (int i = 0; i < 10; ++i) {
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    const float reach = i % 2 == 0 ? outer : inner;
    corners.push_back(center + reach * Vec(std::cos(angle), std::sin(angle)));
  }
  return corners;
}

// A star is not convex: it is the union of five triangles round a pentagon.
float star(Vec p, Vec center, float outer, float inner) {
  const std::vector<Vec> c = starCorners(center, outer, inner);
  float d = polygon(p, {c[1], c[3], c[5], c[7], c[9]});
  for (int i = 0; i < 10; i += 2) {
    // Adding 9 modulo 10 steps back one corner without going negative: the top tip, i = 0, uses
    // corners 9, 0 and 1.
    d = std::min(d, polygon(p, {c[(i + 9) % 10], c[i], c[i + 1]}));
  }
  return d;
}

// Spreads an edge over one pixel: a distance of zero covers half, half a pixel inside covers fully
// and half a pixel outside not at all.
float coverageOf(float distance, float pixel) {
  return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

// Draws shapes into a square bitmap whose coordinates run 0..1, y down.
class Painter {
 public:
  explicit Painter(Bitmap& bitmap) : bitmap_(bitmap) {}

  // Calls the shape once for each pixel of the bitmap, however small the shape is. Later fills lie
  // over earlier ones, so callers paint from back to front.
  void fill(const Shape& shape, float shade, float white = 0.0f, float dark = 0.0f,
            float opacity = 1.0f) {
    // Both axes use the width as their scale, so shapes keep their proportions and fill the
    // picture only when the bitmap is square.
    const float pixel = 1.0f / static_cast<float>(bitmap_.width);
    for (int y = 0; y < bitmap_.height; ++y) {
      for (int x = 0; x < bitmap_.width; ++x) {
        const Vec p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
        const float cover = coverageOf(shape(p), pixel) * opacity;
        if (cover > 0.0f) bitmap_.blend(x, y, shade, white, dark, cover);
      }
    }
  }

 private:
  Bitmap& bitmap_;
};

// ---------------------------------------------------------------- icons

void paintCoin(Painter& paint) {
  const Vec c{0.5f, 0.5f};
  paint.fill([&](Vec p) { return circle(p, c, 0.46f); }, 0.5f);
  paint.fill([&](Vec p) { return circle(p, c, 0.4f); }, 0.78f);
  paint.fill([&](Vec p) { return ring(p, c, 0.34f, 0.012f); }, 0.55f);
  // A slightly larger star, 0.01 lower and darker, goes first and shows as a shadow round the
  // bright one.
  paint.fill([&](Vec p) { return star(p, c + Vec(0, 0.01f), 0.22f, 0.09f); }, 0.55f);
  paint.fill([&](Vec p) { return star(p, c, 0.2f, 0.08f); }, 0.95f);
  // Light catching the upper left of the rim.
  paint.fill([&](Vec p) { return std::max(ring(p, c, 0.43f, 0.018f), p.x + p.y - 0.75f); }, 0.9f,
             0.6f);
}

void paintLock(Painter& paint) {
  const Vec c{0.5f, 0.56f};
  paint.fill(
      [&](Vec p) {
        // Taking the larger of two distances intersects the shapes: the ring is kept only above y
        // = 0.42, which leaves the arch.
        const float arch = std::max(ring(p, Vec(0.5f, 0.38f), 0.17f, 0.05f), p.y - 0.42f);
        // The legs stand at 0.5 - 0.17 and 0.5 + 0.17, so they continue the arch. They end at
        // 0.55, below the body's top edge at 0.44, and the body painted next hides their round
        // ends.
        const float legs = std::min(segment(p, {0.33f, 0.38f}, {0.33f, 0.55f}, 0.05f),
                                    segment(p, {0.67f, 0.38f}, {0.67f, 0.55f}, 0.05f));
        return std::min(arch, legs);
      },
      0.55f);
  paint.fill([&](Vec p) { return roundedBox(p, c + Vec(0, 0.1f), {0.28f, 0.22f}, 0.06f); }, 0.85f);
  paint.fill(
      [&](Vec p) {
        return roundedBox(p, c + Vec(0, 0.02f), {0.24f, 0.04f}, 0.03f);
      },
      0.95f, 0.35f);
  paint.fill(
      [&](Vec p) {
        // The keyhole is a disc joined to a wedge that widens downwards. The wedge's corners run
        // clockwise, as polygon() needs.
        return std::min(circle(p, c + Vec(0, 0.08f), 0.06f),
                        polygon(p, {c + Vec(-0.03f, 0.1f), c + Vec(0.03f, 0.1f),
                                    c + Vec(0.05f, 0.22f), c + Vec(-0.05f, 0.22f)}));
      },
      0.3f, 0.0f, 0.9f);
}

void paintMoreGames(Painter& paint) {
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the quotient the row: i = 2 gives (0.33, 0.67). With
    // half-sides of 0.13 the tiles keep a gap of 0.08.
    const Vec c{0.33f + 0.34f * static_cast<float>(i % 2),
                0.33f + 0.34f * static_cast<float>(i / 2)};
    paint.fill([&](Vec p) { return roundedBox(p, c, {0.13f, 0.13f}, 0.05f); }, 0.67f, 1.0f);
  }
}

void paintTrophy(Painter& paint) {
  paint.fill(
      [](Vec p) {
        // A disc cut off flat at y = 0.5, a little above its lowest point at 0.54.
        const float cup = std::max(circle(p, {0.5f, 0.3f}, 0.24f), p.y - 0.5f);
        const float top = roundedBox(p, {0.5f, 0.22f}, {0.24f, 0.08f}, 0.01f);
        const float handles = std::min(ring(p, {0.27f, 0.33f}, 0.09f, 0.025f),
                                       ring(p, {0.73f, 0.33f}, 0.09f, 0.025f));
        const float stem = roundedBox(p, {0.5f, 0.62f}, {0.05f, 0.1f}, 0.01f);
        const float base = roundedBox(p, {0.5f, 0.79f}, {0.2f, 0.07f}, 0.02f);
        return std::min({std::min(cup, top), handles, stem, base});
      },
      0.67f, 1.0f);
}

void paintPodium(Painter& paint) {
  const std::array<Vec, 3> bars{{{0.26f, 0.66f}, {0.5f, 0.56f}, {0.74f, 0.72f}}};
  for (const Vec& bar : bars) {
    paint.fill(
        [&](Vec p) {
          // The bar's y is its top, and all three end at 0.84: a top of 0.56 gives a centre of 0.7
          // and a half-height of 0.14.
          return roundedBox(p, {bar.x, (bar.y + 0.84f) / 2}, {0.1f, (0.84f - bar.y) / 2}, 0.02f);
        },
        0.67f, 1.0f);
  }
  paint.fill([](Vec p) { return star(p, {0.5f, 0.3f}, 0.15f, 0.06f); }, 0.67f, 1.0f);
}

void paintSpeaker(Painter& paint, bool on) {
  paint.fill(
      [](Vec p) {
        return std::min(roundedBox(p, {0.27f, 0.5f}, {0.08f, 0.11f}, 0.02f),
                        polygon(p, {{0.3f, 0.39f}, {0.5f, 0.22f}, {0.5f, 0.78f}, {0.3f, 0.61f}}));
      },
      0.67f, 1.0f);
  if (on) {
    for (float radius : {0.16f, 0.28f}) {
      paint.fill(
          [radius](Vec p) {
            // Keeps the part of the ring to the right of x = 0.55, so the waves clear the cone,
            // which ends at 0.5.
            return std::max(ring(p, {0.5f, 0.5f}, radius, 0.035f), 0.55f - p.x);
          },
          0.67f, 1.0f);
    }
    return;
  }
  paint.fill(
      [](Vec p) {
        return std::min(segment(p, {0.6f, 0.38f}, {0.82f, 0.62f}, 0.04f),
                        segment(p, {0.6f, 0.62f}, {0.82f, 0.38f}, 0.04f));
      },
      0.67f, 1.0f);
}

void paintCar(Painter& paint) {
  paint.fill([](Vec p) { return roundedBox(p, {0.5f, 0.55f}, {0.36f, 0.11f}, 0.08f); }, 0.8f);
  // The cabin spans y 0.34 to 0.5 and overlaps the body, which starts at 0.44, so it has to be
  // painted after it.
  paint.fill([](Vec p) { return roundedBox(p, {0.48f, 0.42f}, {0.16f, 0.08f}, 0.05f); }, 0.5f);
  for (float x : {0.28f, 0.72f}) {
    paint.fill([x](Vec p) { return circle(p, {x, 0.67f}, 0.08f); }, 0.2f, 0.0f, 0.8f);
  }
}

// A rating star: a darker rim and light on its upper left.
void paintStar(Painter& paint) {
  const Vec c{0.5f, 0.52f};
  paint.fill([&](Vec p) { return star(p, c, 0.48f, 0.2f); }, 0.45f);
  paint.fill([&](Vec p) { return star(p, c, 0.42f, 0.175f); }, 0.72f);
  // The same star, intersected with the half-plane above a diagonal. The star's centre has x + y =
  // 1.02, past the limit of 0.85, so the light stops short of the middle.
  paint.fill([&](Vec p) { return std::max(star(p, c, 0.42f, 0.175f), p.x + p.y - 0.85f); }, 0.9f,
             0.3f);
}

// A pointing hand with a dark outline, to show the player where to touch.
void paintHand(Painter& paint) {
  const auto hand = [](Vec p, float grow) {
    const float palm = roundedBox(p, {0.52f, 0.66f}, {0.19f + grow, 0.17f + grow}, 0.08f);
    const float finger = segment(p, {0.44f, 0.5f}, {0.44f, 0.12f}, 0.075f + grow);
    const float thumb = segment(p, {0.36f, 0.66f}, {0.24f, 0.52f}, 0.065f + grow);
    const float knuckles = std::min({segment(p, {0.55f, 0.5f}, {0.56f, 0.42f}, 0.065f + grow),
                                     segment(p, {0.64f, 0.52f}, {0.65f, 0.45f}, 0.06f + grow),
                                     segment(p, {0.71f, 0.56f}, {0.72f, 0.5f}, 0.055f + grow)});
    const float cuff = roundedBox(p, {0.53f, 0.88f}, {0.16f + grow, 0.06f + grow}, 0.02f);
    return std::min({palm, finger, thumb, knuckles, cuff});
  };
  // The whole hand, grown by 0.035, goes down first, and the normal one then leaves only a dark
  // rim showing. Growing the parts separately also draws the rim where they meet, but the second
  // fill covers it.
  paint.fill([&](Vec p) { return hand(p, 0.035f); }, 0.2f, 0.0f, 0.85f);
  paint.fill([&](Vec p) { return hand(p, 0.0f); }, 0.67f);
  paint.fill(
      [](Vec p) {
        return roundedBox(p, {0.53f, 0.88f}, {0.16f, 0.06f}, 0.02f);
      },
      0.67f, 0.0f, 0.45f);
}

// ---------------------------------------------------------------- backdrops

enum class DayTime { Day, Sunset, Night };

// Relies on unsigned arithmetic wrapping round, as do the products in hashAt().
uint32_t mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  return h ^ (h >> 16);
}

// A repeatable value from 0 to 1, both included, out of the low 16 bits of the hash. Negative
// coordinates are fine, since the casts wrap.
float hashAt(int x, int y, int seed) {
  return static_cast<float>(mix32(static_cast<uint32_t>(x) * 73856093u ^
                                  static_cast<uint32_t>(y) * 19349663u ^
                                  static_cast<uint32_t>(seed) * 83492791u) &
                            0xffffu) /
         65535.0f;
}

// Value noise that repeats every `period` cells.
float tiledNoise(Vec p, int period, int seed) {
  const Vec cell = glm::floor(p);
  const Vec f = p - cell;
  // The remainder of a negative number is negative in C++, hence the second step: -1 with a period
  // of 8 gives -1, then 7, then 7.
  const auto wrap = [period](int v) { return ((v % period) + period) % period; };
  const int x = static_cast<int>(cell.x);
  const int y = static_cast<int>(cell.y);
  const float a = hashAt(wrap(x), wrap(y), seed);
  const float b = hashAt(wrap(x + 1), wrap(y), seed);
  const float c = hashAt(wrap(x), wrap(y + 1), seed);
  const float d = hashAt(wrap(x + 1), wrap(y + 1), seed);
  // Eases the blend so that its slope is zero at the cell borders. With a plain linear blend the
  // grid would show as creases.
  const Vec u = f * f * (3.0f - 2.0f * f);
  return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

float clouds(Vec p, int period, int seed) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * tiledNoise(p, period, seed + octave * 17);
    // Position and period double together, so the finer octaves still repeat over the same
    // distance as the first and the sum stays tileable.
    p *= 2.0f;
    period *= 2;
    amplitude *= 0.5f;
  }
  // The five amplitudes add up to 0.96875, so dividing by 0.97 stretches the sum to nearly 1
  // without passing it.
  return sum / 0.97f;
}

// The defaults are themselves a ride: rideFor() returns them for a name that matches none of its
// words.
struct Ride {
  DayTime time = DayTime::Day;
  int seed = 1;
  float loopAt = 0.7f;  // across the picture
  float height = 0.5f;  // of the tallest hill, as a share of the picture
  bool sparkles = false;
};

// The tests run in order and the first match wins, so a name holding both "level" and "complete"
// gets the "level" ride. The match is case-sensitive.
Ride rideFor(std::string_view name) {
  Ride ride;
  if (name.find("level") != std::string_view::npos) {
    ride = {DayTime::Sunset, 3, 0.22f, 0.42f, false};
  } else if (name.find("fail") != std::string_view::npos) {
    ride = {DayTime::Sunset, 5, 0.8f, 0.36f, false};
  } else if (name.find("loading") != std::string_view::npos) {
    ride = {DayTime::Night, 7, 0.75f, 0.45f, false};
  } else if (name.find("setting") != std::string_view::npos) {
    ride = {DayTime::Night, 9, 0.25f, 0.38f, false};
  } else if (name.find("complete") != std::string_view::npos) {
    ride = {DayTime::Day, 11, 0.3f, 0.4f, true};
  }
  return ride;
}

// Height of the coaster's track (0 top .. 1 bottom) across the picture.
float trackHeight(const Ride& ride, float x) {
  const float phase = static_cast<float>(ride.seed) * 0.7f;
  // The weights add up to 1, so the sum stays within -1..1 and the factor below within 0.1..1. A
  // ride of height 0.5 thus has its track between 0.405 and 0.7425.
  const float hills = 0.55f * std::sin(x * 9.0f + phase) +
                      0.3f * std::sin(x * 17.0f + 2.0f * phase) +
                      0.15f * std::sin(x * 31.0f + phase);
  return 0.78f - ride.height * (0.55f + 0.45f * hills) * 0.75f;
}

// How much of the pixel the coaster's silhouette covers.
float coasterCover(const Ride& ride, Vec p, float pixel, float aspect) {
  const float track = trackHeight(ride, p.x);
  const float slope = (trackHeight(ride, p.x + 0.002f) - track) / 0.002f;
  const float thickness = 0.006f;
  float d = std::abs(p.y - track) / std::sqrt(1.0f + slope * slope * aspect * aspect) - thickness;
  // Supports, with a cross brace between neighbours.
  const float spacing = 0.035f;
  // The nearest support: x = 0.05 is 1.43 spacings along, which rounds to 1 and gives 0.035. It is
  // drawn only below the track at its own x, so it doesn't stick out above the rail.
  const float column = std::round(p.x / spacing) * spacing;
  if (p.y > trackHeight(ride, column)) {
    d = std::min(d, std::abs(p.x - column) * aspect - 0.0022f * aspect);
  }
  const float left = std::floor(p.x / spacing) * spacing;
  const float t = (p.x - left) / spacing;
  // With y down, the larger value is the lower of the two ends, so the braces start beneath the
  // track at both supports.
  const float top = std::max(trackHeight(ride, left), trackHeight(ride, left + spacing));
  if (p.y > top + 0.02f) {
    const float span = 0.9f - top;
    // One brace falls from left to right and the other rises. Their lower ends, at about 0.9, lie
    // below the tree line and are hidden by the trees painted later.
    const float brace = top + 0.02f + t * span;
    const float brace2 = 0.9f - t * span;
    // Distance across the steep brace, not straight up, so it stays a line.
    const float steepness = span / (spacing * aspect);
    const float across = std::min(std::abs(p.y - brace), std::abs(p.y - brace2)) /
                         std::sqrt(1.0f + steepness * steepness);
    d = std::min(d, across - 0.0012f);
  }
  // The vertical loop.
  const Vec loopCenter{ride.loopAt, trackHeight(ride, ride.loopAt) - 0.16f};
  // Scaling x by the aspect measures both axes in picture heights. Without it the loop would be an
  // oval on a wide picture.
  const Vec q{(p.x - loopCenter.x) * aspect, p.y - loopCenter.y};
  d = std::min(d, std::abs(glm::length(q) - 0.15f) - thickness);
  // A train of cars cresting a hill.
  const float trainAt = ride.loopAt > 0.5f ? 0.3f : 0.62f;
  for (int car = 0; car < 4; ++car) {
    const float x = trainAt + static_cast<float>(car) * 0.03f;
    // The car's half-height is 0.01, so its bottom comes 0.004 above the track's middle line and
    // rests within the rail's thickness.
    const float y = trackHeight(ride, x) - 0.014f;
    d = std::min(
        d, roundedBox({p.x * aspect, p.y}, {x * aspect, y}, {0.013f * aspect, 0.01f}, 0.005f));
  }
  return coverageOf(d, pixel);
}

// Bursts of fireworks over the park: rings of sparks round three centres.
float fireworks(const Ride& ride, Vec p, float pixel, float aspect) {
  static constexpr std::array<std::array<float, 3>, 3> kBursts{
      {{0.62f, 0.2f, 0.1f}, {0.85f, 0.34f, 0.07f}, {0.12f, 0.42f, 0.06f}}};
  float light = 0.0f;
  for (const auto& burst : kBursts) {
    const Vec center{burst[0] * aspect, burst[1]};
    const Vec q = Vec(p.x * aspect, p.y) - center;
    const float reach = glm::length(q);
    // Beyond this reach no spark of the burst can touch the pixel, so the trigonometry is skipped.
    if (reach > burst[2] * 1.3f) continue;
    const float angle = std::atan2(q.y, q.x) + static_cast<float>(ride.seed);
    // Snaps to the nearest of 20 spokes, 18 degrees apart, so only that spoke's three sparks need
    // testing. The seed added to the angle turns the burst and is taken off again when the sparks
    // are placed.
    const float spoke = std::round(angle / (kPi / 10.0f)) * (kPi / 10.0f);
    for (float along : {0.55f, 0.8f, 1.0f}) {
      const Vec spark = center + along * burst[2] *
                                     Vec(std::cos(spoke - static_cast<float>(ride.seed)),
                                         std::sin(spoke - static_cast<float>(ride.seed)));
      // Sparks shrink and dim outwards: the inner ones have a radius of 0.0034 and a light of
      // 0.88, the outermost 0.0016 and 0.7.
      const float d = glm::length(Vec(p.x * aspect, p.y) - spark) - 0.004f * (1.4f - along);
      light = std::max(light, coverageOf(d, pixel) * (1.1f - along * 0.4f));
    }
  }
  return light;
}

// Depends only on the position, the ride and the picture's size, and writes just its own pixel.
// Bands drawn separately therefore join without a seam.
void paintBackdropPixel(Bitmap& art, const Ride& ride, int x, int y) {
  const float w = static_cast<float>(art.width);
  const float h = static_cast<float>(art.height);
  const float aspect = w / h;
  const Vec p{(static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h};
  // Distances below are in picture heights, so one pixel is 1 / h in both directions once x is
  // scaled by the aspect.
  const float pixel = 1.0f / h;

  // The sky: darker overhead, light and hazy towards the horizon.
  const float horizon = 0.8f;
  const float t = std::clamp(p.y / horizon, 0.0f, 1.0f);
  float shade = 0.6f + 0.42f * t * t;
  float white = 0.28f * std::pow(t, 6.0f);
  float dark = 0.0f;
  if (ride.time == DayTime::Night) {
    shade = 0.55f + 0.3f * t;
    white = 0.0f;
    const int cell = 6;
    const float twinkle = hashAt(x / cell, y / cell, ride.seed);
    // Stars sit on a grid of 6 by 6 pixels, at most one to a cell and always at its pixel (2, 2).
    // About one cell in 65 passes the threshold. The grid counts pixels, so a larger picture has
    // more stars, not bigger ones.
    if (twinkle > 0.985f && (x % cell) == 2 && (y % cell) == 2 && p.y < 0.7f) white = 0.9f;
    const Vec moon{0.82f * aspect, 0.18f};
    const float moonDistance = glm::length(Vec(p.x * aspect, p.y) - moon);
    white = std::max(white, coverageOf(moonDistance - 0.06f, pixel) * 0.92f);
    // A faint halo that reaches 0.25 from the moon's centre. Taking the maximum keeps it from
    // dimming the disc or a star.
    white = std::max(white, std::clamp(0.25f - moonDistance, 0.0f, 1.0f) * 0.5f);
  } else {
    const Vec sun =
        ride.time == DayTime::Sunset ? Vec(0.5f * aspect, 0.74f) : Vec(0.2f * aspect, 0.16f);
    const float sunDistance = glm::length(Vec(p.x * aspect, p.y) - sun);
    white = std::max(white, coverageOf(sunDistance - 0.07f, pixel) * 0.95f);
    white = std::max(white, std::clamp(0.45f - sunDistance, 0.0f, 1.0f) * 0.7f);
    if (ride.time == DayTime::Day) {
      // Rays round the sun.
      const Vec toPixel = Vec(p.x * aspect, p.y) - sun;
      const float angle = std::atan2(toPixel.y, toPixel.x);
      // The cosine's absolute value peaks 12 times round the circle, and the eighth power narrows
      // those peaks into rays. They fade out 0.3 from the sun's centre.
      const float ray = std::pow(std::abs(std::cos(angle * 6.0f)), 8.0f);
      white = std::max(white, ray * std::clamp(0.3f - sunDistance, 0.0f, 0.3f) * 1.2f);
    }
    // Fewer cells across than down make the clouds wide and flat. The period of 64 exceeds both 6
    // and 14, so no repeat shows.
    const float cover = clouds({p.x * 6.0f, p.y * 14.0f}, 64, ride.seed);
    // Noise below 0.52 is clear sky and above 0.72 full cloud. The second factor thins the clouds
    // from y = 0.45 down to nothing at 0.62, above the hills.
    const float cloud = std::clamp((cover - 0.52f) * 5.0f, 0.0f, 1.0f) *
                        std::clamp((0.62f - p.y) * 6.0f, 0.0f, 1.0f);
    white = glm::mix(white, 0.82f, cloud * 0.85f);
  }

  // Hills far away, then the coaster, then the park's trees in front.
  const float hill = 0.76f - 0.12f * clouds({p.x * 2.2f, 0.5f}, 8, ride.seed + 3);
  if (p.y > hill) {
    const float cover = coverageOf(hill - p.y, pixel);
    dark = glm::mix(dark, 0.28f, cover);
    white *= 1.0f - cover * 0.8f;
  }
  const float coaster = coasterCover(ride, p, pixel, aspect);
  dark = glm::mix(dark, 0.85f, coaster);
  // What stands in front must also take away the white beneath it, or the sun and clouds would
  // shine through. The hills above leave a fifth of it, which reads as haze.
  white *= 1.0f - coaster;
  const float treeLine = 0.88f -
                         0.03f * std::abs(std::sin(p.x * 90.0f + static_cast<float>(ride.seed))) -
                         0.025f * clouds({p.x * 20.0f, 0.2f}, 32, ride.seed + 5);
  const float ground = coverageOf(treeLine - p.y, pixel);
  dark = glm::mix(dark, 0.72f, ground);
  white *= 1.0f - ground;
  // Comes after the trees and coaster have cut the white down, so the sparks also show in front of
  // them.
  if (ride.sparkles) white = std::max(white, fireworks(ride, p, pixel, aspect));
  art.blend(x, y, shade, white, dark, 1.0f);
}

}  // namespace

// Lays the values over the pixel by the usual rule for colours not multiplied by their alpha. Half
// coverage over half coverage gives 0.75, and a white of 1 over 0 then becomes 0.5 / 0.75 = 0.67.
// Pixels outside the bitmap are ignored, so callers needn't clip.
void Bitmap::blend(int x, int y, float shade, float white, float dark, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  const float below = static_cast<float>(p[3]) / 255.0f;
  const float above = std::clamp(coverage, 0.0f, 1.0f);
  const float out = above + below * (1.0f - above);
  const auto over = [&](uint8_t old, float value) {
    const float was = static_cast<float>(old) / 255.0f;
    // Dividing by the combined coverage undoes the weighting. The floor guards the division when
    // the coverage is close to zero.
    const float mixed = (value * above + was * below * (1.0f - above)) / std::max(out, 1e-6f);
    return static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
  };
  p[0] = over(p[0], shade);
  p[1] = over(p[1], white);
  p[2] = over(p[2], dark);
  p[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
}

// Must name the same icons as the tests in drawIcon(). A name missing here is refused before it is
// drawn, and one with no test there gives a fully transparent picture.
bool hasIcon(std::string_view name) {
  static constexpr std::array<std::string_view, 10> kIcons{
      "coin",       "lock",        "more_games", "achievements", "leaderboard",
      "speaker_on", "speaker_off", "car",        "hand",         "star"};
  return std::find(kIcons.begin(), kIcons.end(), name) != kIcons.end();
}

Bitmap drawIcon(std::string_view name, int size) {
  if (!hasIcon(name)) return {};
  Bitmap icon(size, size);
  Painter paint(icon);
  if (name == "coin") paintCoin(paint);
  if (name == "lock") paintLock(paint);
  if (name == "more_games") paintMoreGames(paint);
  if (name == "achievements") paintTrophy(paint);
  if (name == "leaderboard") paintPodium(paint);
  if (name == "speaker_on") paintSpeaker(paint, true);
  if (name == "speaker_off") paintSpeaker(paint, false);
  if (name == "car") paintCar(paint);
  if (name == "hand") paintHand(paint);
  if (name == "star") paintStar(paint);
  return icon;
}

Bitmap drawBackdrop(std::string_view name, int width, int height) {
  Bitmap art(width, height);
  drawBackdropRows(art, name, 0, height);
  return art;
}

// `art` has to be the whole picture even when one band is wanted, because its size sets the
// proportions. Rows outside it are skipped.
void drawBackdropRows(Bitmap& art, std::string_view name, int firstRow, int endRow) {
  const Ride ride = rideFor(name);
  for (int y = std::max(firstRow, 0); y < std::min(endRow, art.height); ++y) {
    for (int x = 0; x < art.width; ++x) paintBackdropPixel(art, ride, x, y);
  }
}

std::string_view pictureArtBuild() {
  // The moment this source file was compiled, so a change confined to another file need not alter
  // it. The text is a literal and the view stays valid for the whole run.
  return __DATE__ " " __TIME__;
}

std::vector<uint8_t> drawCloudCover(int size, int seed) {
  std::vector<uint8_t> cover(static_cast<size_t>(size) * size);
  constexpr int kCells = 8;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Maps the width to exactly 8 cells, the noise's period. The column after the last would be
      // cell 8, which wraps to cell 0, so copies laid side by side join without a seam.
      const Vec p{static_cast<float>(x) / size * kCells, static_cast<float>(y) / size * kCells};
      const float value = clouds(p, kCells, seed);
      cover[static_cast<size_t>(y) * size + x] =
          static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    }
  }
  return cover;
}

}  // namespace cc
