/*
 * Builds each fixed shape once in make() and afterwards hands out references to the stored meshes,
 * so make() has to run before meshFor(), which would otherwise return empty ones. Capsules are the
 * exception: their proportions depend on the size asked for, so meshFor() goes through a cache
 * that grows on demand.
 */
#include "app/window/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cc {

namespace {

// A plane seen from both sides: its back is a second face, so culling stays
// on for everything.
MeshData twoSidedPlane() {
  MeshData plane = makePlane();
  // A copy, since the loops below append to the mesh they would otherwise be reading.
  const MeshData front = plane;
  const uint32_t base = plane.nextIndex();
  for (MeshVertex v : front.vertices) {
    v.normal = -v.normal;
    plane.vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < front.indices.size(); i += 3) {
    // The last two corners trade places to turn the winding round: 0, 1, 2 becomes base, base + 2,
    // base + 1.
    plane.triangle(base + front.indices[i], base + front.indices[i + 2],
                   base + front.indices[i + 1]);
  }
  return plane;
}

}  // namespace

void PrimitiveMeshes::make() {
  box_ = makeBox();
  plane_ = twoSidedPlane();
  constexpr std::array<int, kDetails> kSides{6, 14, 24};
  constexpr std::array<int, kDetails> kRings{4, 8, 14};
  for (int detail = 0; detail < kDetails; ++detail) {
    cylinders_[detail] = makeCylinder(kSides[detail]);
    cones_[detail] = makeCone(kSides[detail]);
    spheres_[detail] = makeSphere(kRings[detail], kSides[detail]);
  }
}

const MeshData& PrimitiveMeshes::capsule(float aspect, int detail) {
  // An aspect of 2.6 gives 10.4, so bucket 10 and a capsule of 2.5; the clamp keeps aspects within
  // 1 to 16.
  const int bucket = std::clamp(static_cast<int>(std::lround(aspect * 4.0f)), 4, 64);
  auto [entry, isNew] = capsules_.try_emplace({bucket, detail});
  if (isNew) {
    constexpr std::array<int, kDetails> kSides{6, 10, 16};
    entry->second = makeCapsule(static_cast<float>(bucket) / 4.0f, kSides[detail]);
  }
  // Map nodes stay put, so earlier references survive later insertions.
  return entry->second;
}

const MeshData& PrimitiveMeshes::meshFor(PrimitiveShape shape, const glm::vec3& size, int detail) {
  switch (shape) {
    case PrimitiveShape::Box:
      return box_;
    case PrimitiveShape::Cylinder:
      // Far away a post is a post: its corners don't show.
      return detail == kCoarse ? box_ : cylinders_[detail];
    case PrimitiveShape::Sphere:
      return spheres_[detail];
    case PrimitiveShape::Cone:
      return cones_[detail];
    case PrimitiveShape::Plane:
      return plane_;
    case PrimitiveShape::Capsule: {
      if (detail == kCoarse) return box_;
      // The floor keeps a capsule without width from dividing by zero.
      const float width = std::max(std::max(std::abs(size.x), std::abs(size.z)), 1e-4f);
      return capsule(std::abs(size.y) / width, detail);
    }
  }
  return box_;
}

}  // namespace cc
