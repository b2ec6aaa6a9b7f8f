#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace cc {

// Vertex layout of every 3D mesh: position, normal, colour, picture
// coordinates.
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 color{1.0f};
  glm::vec2 uv{0.0f};
};

// Triangles on the CPU, made in code and uploaded once. Triangles wind so
// that (b - a) x (c - a) points out of the solid.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  bool empty() const { return indices.empty(); }
  uint32_t nextIndex() const { return static_cast<uint32_t>(vertices.size()); }
  void triangle(uint32_t a, uint32_t b, uint32_t c);
  // a b c d counter-clockwise seen from outside.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // Another mesh placed by `transform` with its colours multiplied by `tint`.
  void append(const MeshData& other, const glm::mat4& transform, const glm::vec3& tint);
  // A box between two corners of its own frame (`frame` places it), flat
  // shaded, in one colour.
  void box(const glm::mat4& frame, const glm::vec3& color);
};

// Unit primitives, centred on the origin and filling -0.5..0.5 on every axis
// (a plane has no thickness and faces +y). Round ones stand along y.
MeshData makeBox();
MeshData makeCylinder(int sides);
MeshData makeCone(int sides);
MeshData makeSphere(int rings, int segments);
// A capsule whose caps stay round once it is scaled to a box `aspect` times
// as tall as it is wide.
MeshData makeCapsule(float aspect, int sides);
MeshData makePlane();

// A tube of the given radius through a line of points, each with the
// directions its cross-section spans (`across` and `up`). `sides` 4 gives a
// square beam.
struct TubePoint {
  glm::vec3 center{0.0f};
  glm::vec3 across{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};
void addTube(MeshData& mesh, const std::vector<TubePoint>& line, float radius, int sides,
             const glm::vec3& color);

}  // namespace cc
