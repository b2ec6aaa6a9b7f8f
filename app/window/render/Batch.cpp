/*
 * Appends meshes to one shared vertex and index list, moving positions and normals into the world
 * on the CPU so that shapes with different transforms fit in one draw.
 */
#include "app/window/render/Batch.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "app/window/render/MeshData.h"

namespace cc {

void Batch::add(const MeshData& mesh, const glm::mat4& model, const glm::vec3& tint, float glow,
                const glm::vec4& picture) {
  const glm::mat3 turn(model);
  // Rotation times scale: normals take the inverse scale twice over.
  const glm::vec3 inverseScale{1.0f / std::max(glm::dot(turn[0], turn[0]), 1e-12f),
                               1.0f / std::max(glm::dot(turn[1], turn[1]), 1e-12f),
                               1.0f / std::max(glm::dot(turn[2], turn[2]), 1e-12f)};
  // Taken before any vertex is added: with 24 already stored, the mesh's index 3 becomes 27.
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (const MeshVertex& v : mesh.vertices) {
    gl::LitVertex out;
    out.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
    const glm::vec3 normal = turn * (v.normal * inverseScale);
    const float length = glm::length(normal);
    // A normal that comes out with zero length can't be normalised, so the mesh's own is kept.
    out.normal = length > 0.0f ? normal / length : v.normal;
    out.color = v.color * tint;
    out.uv = v.uv;
    out.glow = glow;
    out.picture = picture;
    vertices_.push_back(out);
  }
  for (uint32_t index : mesh.indices) indices_.push_back(base + index);
}

}  // namespace cc
