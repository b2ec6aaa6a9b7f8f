#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "app/window/gl/GlObjects.h"

namespace cc {

struct MeshData;

// Triangles gathered on the CPU, already placed in the world, drawn with one
// call: cheaper than a draw per shape for a software renderer.
class Batch {
 public:
  void clear() {
    vertices_.clear();
    indices_.clear();
  }
  void add(const MeshData& mesh, const glm::mat4& model, const glm::vec3& tint, float glow,
           const glm::vec4& picture);
  // Uploads the batch; returns its triangles.
  size_t upload(gl::StreamMesh& mesh) const {
    mesh.upload(vertices_, indices_);
    return indices_.size() / 3;
  }
  bool empty() const { return indices_.empty(); }
  const std::vector<gl::LitVertex>& vertices() const { return vertices_; }

 private:
  std::vector<gl::LitVertex> vertices_;
  std::vector<uint32_t> indices_;
};

// A shape that keeps still, for the still shadows: drawn only when they are
// made again.
struct StillShape {
  const MeshData* mesh = nullptr;
  glm::mat4 model{1.0f};
};

}  // namespace cc
