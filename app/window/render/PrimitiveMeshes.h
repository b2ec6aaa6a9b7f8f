#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <map>
#include <utility>

#include "app/window/render/MeshData.h"
#include "platform/render/ShapeRenderer.h"

namespace cc {

// Levels of detail of the round primitives.
enum Detail { kCoarse = 0, kMedium = 1, kFine = 2 };
inline constexpr int kDetails = 3;

// The primitives as CPU meshes, at each level of detail, copied into the
// frame's batches. Capsules are made per shape (rounded to a quarter of
// their width) as they are first asked for.
class PrimitiveMeshes {
 public:
  void make();
  const MeshData& meshFor(PrimitiveShape shape, const glm::vec3& size, int detail);

 private:
  const MeshData& capsule(float aspect, int detail);

  MeshData box_;
  MeshData plane_;
  std::array<MeshData, kDetails> cylinders_;
  std::array<MeshData, kDetails> spheres_;
  std::array<MeshData, kDetails> cones_;
  std::map<std::pair<int, int>, MeshData> capsules_;
};

}  // namespace cc
