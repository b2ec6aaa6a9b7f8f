/*
 * Builds the basic solids as indexed triangles on the CPU. Round shapes are described as a stack
 * of rings that addLathe joins into bands, with addCap closing flat ends; boxes, planes and tubes
 * emit their faces directly. These builders add corners through vertex, whose returned index feeds
 * triangle and quad. Corners are repeated wherever faces need different normals or picture
 * coordinates. A finished mesh is copied into another by append, which places and tints it.
 */
#include "app/window/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>
#include <numbers>

namespace cc {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Turns from +x towards +z, which is clockwise seen from above. Index `sides` comes back round to
// the start, and callers use that to close a ring.
glm::vec2 ringPoint(int index, int sides) {
  const float angle = kTau * static_cast<float>(index) / static_cast<float>(sides);
  return {std::cos(angle), std::sin(angle)};
}

uint32_t vertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal,
                const glm::vec2& uv, const glm::vec3& color = glm::vec3(1.0f)) {
  mesh.vertices.push_back({position, normal, color, uv});
  return mesh.nextIndex() - 1;
}

// The rim gets vertices of its own, apart from the side wall's, so the normal stays vertical and
// the edge looks sharp.
void addCap(MeshData& mesh, float y, int sides, bool top) {
  const glm::vec3 normal{0.0f, top ? 1.0f : -1.0f, 0.0f};
  const uint32_t center = vertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  const uint32_t first = mesh.nextIndex();
  for (int i = 0; i <= sides; ++i) {
    const glm::vec2 p = ringPoint(i, sides);
    vertex(mesh, {0.5f * p.x, y, 0.5f * p.y}, normal, {0.5f + 0.5f * p.x, 0.5f + 0.5f * p.y});
  }
  for (int i = 0; i < sides; ++i) {
    const uint32_t here = first + static_cast<uint32_t>(i);
    // x cross z is -y, so centre, here, here + 1 faces down; the top swaps the last two to face
    // up.
    if (top) {
      mesh.triangle(center, here + 1, here);
    } else {
      mesh.triangle(center, here, here + 1);
    }
  }
}

// Rings of a lathe: for each ring its height, radius and normal's (radial,
// vertical) parts; neighbouring rings are joined into bands.
struct LatheRing {
  float y = 0.0f;
  float radius = 0.0f;
  glm::vec2 normal{1.0f, 0.0f};
  float v = 0.0f;
};

// Rings must come from bottom to top, or the bands would face inwards. Each ring has sides + 1
// vertices: the last repeats the first one's place with u = 1 instead of 0, so a picture does not
// run backwards across the seam.
void addLathe(MeshData& mesh, const std::vector<LatheRing>& rings, int sides) {
  const uint32_t first = mesh.nextIndex();
  for (const LatheRing& ring : rings) {
    for (int i = 0; i <= sides; ++i) {
      const glm::vec2 p = ringPoint(i, sides);
      const glm::vec3 normal =
          glm::normalize(glm::vec3(p.x * ring.normal.x, ring.normal.y, p.y * ring.normal.x));
      vertex(mesh, {ring.radius * p.x, ring.y, ring.radius * p.y}, normal,
             {static_cast<float>(i) / static_cast<float>(sides), ring.v});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int i = 0; i < sides; ++i) {
      const uint32_t low = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(i);
      const uint32_t high = low + stride;
      mesh.quad(low + 1, low, high, high + 1);
    }
  }
}

}  // namespace

void MeshData::triangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void MeshData::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

void MeshData::append(const MeshData& other, const glm::mat4& transform, const glm::vec3& tint) {
  // The inverse transpose keeps normals square to their surface under uneven scaling: with x
  // doubled, a normal along (1, 1, 0) turns towards (0.5, 1, 0). The transform must be invertible
  // for this.
  const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Taken before anything is added: with 24 vertices already here, the other mesh's index 3
  // becomes 27.
  const uint32_t base = nextIndex();
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const MeshVertex& v : other.vertices) {
    MeshVertex placed = v;
    placed.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    placed.normal = glm::normalize(normalTransform * v.normal);
    placed.color = v.color * tint;
    vertices.push_back(placed);
  }
  indices.reserve(indices.size() + other.indices.size());
  // Corner order is kept, so a mirroring transform would turn the triangles inside out.
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

void MeshData::box(const glm::mat4& frame, const glm::vec3& color) {
  // Built on the first call and shared afterwards. Its corners are white, so the tint comes out as
  // the box's colour.
  static const MeshData unit = makeBox();
  append(unit, frame, color);
}

MeshData makeBox() {
  MeshData mesh;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * side;
      // u x v = n for each face.
      const glm::vec3 u = axes[(axis + 1) % 3] * side;
      // Only u flips with the side: y cross z is x, and -y cross z is -x. Flipping v as well would
      // cancel out and turn the negative faces inwards.
      const glm::vec3 v = axes[(axis + 2) % 3];
      const glm::vec3 c = n * 0.5f;
      const uint32_t a = vertex(mesh, c - 0.5f * u - 0.5f * v, n, {0, 0});
      const uint32_t b = vertex(mesh, c + 0.5f * u - 0.5f * v, n, {1, 0});
      const uint32_t d = vertex(mesh, c + 0.5f * u + 0.5f * v, n, {1, 1});
      const uint32_t e = vertex(mesh, c - 0.5f * u + 0.5f * v, n, {0, 1});
      mesh.quad(a, b, d, e);
    }
  }
  return mesh;
}

MeshData makeCylinder(int sides) {
  MeshData mesh;
  addLathe(mesh, {{-0.5f, 0.5f, {1, 0}, 0.0f}, {0.5f, 0.5f, {1, 0}, 1.0f}}, sides);
  addCap(mesh, 0.5f, sides, true);
  addCap(mesh, -0.5f, sides, false);
  return mesh;
}

MeshData makeCone(int sides) {
  MeshData mesh;
  // The slope of a cone as tall as it is wide: radius 0.5 over height 1.
  const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
  // The tip is a ring of radius 0 rather than one vertex, so the slanted normals still differ all
  // the way round.
  addLathe(mesh, {{-0.5f, 0.5f, slope, 0.0f}, {0.5f, 0.0f, slope, 1.0f}}, sides);
  addCap(mesh, -0.5f, sides, false);
  return mesh;
}

// `rings` counts bands and must be at least 1. With 3 there are four circles, at latitudes -90,
// -30, 30 and 90 degrees, so at y -0.5, -0.25, 0.25 and 0.5.
MeshData makeSphere(int rings, int segments) {
  std::vector<LatheRing> lathe;
  for (int r = 0; r <= rings; ++r) {
    const float latitude =
        std::numbers::pi_v<float> * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
    // Exactly nothing at the poles, so their triangles are points, not slivers.
    const bool pole = r == 0 || r == rings;
    const float c = pole ? 0.0f : std::cos(latitude);
    const float s = pole ? (r == 0 ? -1.0f : 1.0f) : std::sin(latitude);
    lathe.push_back(
        {0.5f * s, 0.5f * c, {c, s}, static_cast<float>(r) / static_cast<float>(rings)});
  }
  MeshData mesh;
  addLathe(mesh, lathe, segments);
  return mesh;
}

MeshData makeCapsule(float aspect, int sides) {
  // Below 1 the caps would overlap; at exactly 1 they meet in the middle and make a sphere.
  aspect = std::max(aspect, 1.0f);
  // In the unit box a cap is 0.5 / aspect tall; scaled to the capsule's real
  // shape it becomes a half ball.
  const float capHeight = 0.5f / aspect;
  const int capRings = std::max(2, sides / 4);
  std::vector<LatheRing> lathe;
  const float half = std::numbers::pi_v<float> * 0.5f;
  const auto cap = [&](float centerY, float fromLatitude, float toLatitude) {
    for (int r = 0; r <= capRings; ++r) {
      const float t = static_cast<float>(r) / static_cast<float>(capRings);
      const float latitude = fromLatitude + (toLatitude - fromLatitude) * t;
      const bool pole = std::abs(std::abs(latitude) - half) < 1e-6f;
      const float c = pole ? 0.0f : std::cos(latitude);
      const float s = pole ? (latitude < 0.0f ? -1.0f : 1.0f) : std::sin(latitude);
      const float y = centerY + capHeight * s;
      // Stretching y by `aspect` later divides the normal's vertical part by it, so it is
      // multiplied in here and ends as a ball's (c, s).
      lathe.push_back({y, 0.5f * c, {c, s * aspect}, y + 0.5f});
    }
  };
  // Each cap ends in a full-width ring, and addLathe joins those two into the straight wall. With
  // aspect 2 they lie at y -0.25 and 0.25.
  cap(-0.5f + capHeight, -half, 0.0f);
  cap(0.5f - capHeight, 0.0f, half);
  MeshData mesh;
  addLathe(mesh, lathe, sides);
  return mesh;
}

MeshData makePlane() {
  MeshData mesh;
  const glm::vec3 n{0.0f, 1.0f, 0.0f};
  const uint32_t a = vertex(mesh, {-0.5f, 0.0f, -0.5f}, n, {0, 0});
  const uint32_t b = vertex(mesh, {-0.5f, 0.0f, 0.5f}, n, {0, 1});
  const uint32_t c = vertex(mesh, {0.5f, 0.0f, 0.5f}, n, {1, 1});
  const uint32_t d = vertex(mesh, {0.5f, 0.0f, -0.5f}, n, {1, 0});
  mesh.quad(a, b, c, d);
  return mesh;
}

void addTube(MeshData& mesh, const std::vector<TubePoint>& line, float radius, int sides,
             const glm::vec3& color) {
  // Too short a line or too few sides leaves the mesh as it was. The line must run the way of
  // across cross up for the faces to point outwards, and its ends stay open.
  if (line.size() < 2 || sides < 3) return;
  // Four sides make a beam: flat faces, each with its own edge vertices.
  const bool flat = sides <= 4;
  const float turn = flat ? 0.5f : 0.0f;
  // A beam's radius reaches the middle of its faces, so the corners lie further out, about 1.41
  // times as far for 4 sides. The half-step turn makes those faces look along `across` and `up`.
  const float reach = flat ? radius / std::cos(std::numbers::pi_v<float> / sides) : radius;
  const auto around = [&](const TubePoint& p, float step) {
    const float angle = kTau * (step + turn) / static_cast<float>(sides);
    return std::cos(angle) * p.across + std::sin(angle) * p.up;
  };
  // A beam of 4 sides has 8 vertices a ring, two for each face; a round tube of 8 has 9, the last
  // closing the seam.
  const uint32_t perRing = static_cast<uint32_t>(flat ? sides * 2 : sides + 1);
  const uint32_t first = mesh.nextIndex();
  for (size_t k = 0; k < line.size(); ++k) {
    const TubePoint& p = line[k];
    // Counts points, not distance, so a picture stretches where the points lie further apart.
    const float v = static_cast<float>(k);
    if (flat) {
      for (int i = 0; i < sides; ++i) {
        const glm::vec3 normal = glm::normalize(around(p, static_cast<float>(i) + 0.5f));
        vertex(mesh, p.center + reach * around(p, static_cast<float>(i)), normal, {0, v}, color);
        vertex(mesh, p.center + reach * around(p, static_cast<float>(i + 1)), normal, {1, v},
               color);
      }
    } else {
      for (int i = 0; i <= sides; ++i) {
        const glm::vec3 out = glm::normalize(around(p, static_cast<float>(i)));
        vertex(mesh, p.center + radius * out, out,
               {static_cast<float>(i) / static_cast<float>(sides), v}, color);
      }
    }
  }
  for (size_t k = 0; k + 1 < line.size(); ++k) {
    const uint32_t ring = first + static_cast<uint32_t>(k) * perRing;
    const uint32_t next = ring + perRing;
    for (int i = 0; i < sides; ++i) {
      const uint32_t a = flat ? static_cast<uint32_t>(2 * i) : static_cast<uint32_t>(i);
      const uint32_t b = a + 1;
      mesh.quad(ring + a, ring + b, next + b, next + a);
    }
  }
}

}  // namespace cc
