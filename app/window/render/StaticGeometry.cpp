/*
 * Collects meshes part by part, then merges them into one vertex and index buffer with a range
 * noted for each part and level. addPart() fills pending_ and parts_ in step, pack() empties the
 * first and writes the ranges into the second, and adopt() uploads the result. Only adopt()
 * touches the GPU, so everything before it can run on a thread without a graphics context. Two
 * free functions cut a mesh into ground cells and measure its bounds.
 */
#include "app/window/render/StaticGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

namespace cc {

void StaticGeometry::clear() {
  pending_.clear();
  parts_.clear();
}

void StaticGeometry::addPart(std::vector<MeshData> meshes, const std::array<int, kDetails>& levels,
                             bool castsShadow) {
  Pending pending{std::move(meshes), levels};
  for (int& level : pending.levels) {
    const bool drawn = level >= 0 && level < static_cast<int>(pending.meshes.size()) &&
                       !pending.meshes[level].empty();
    // Out-of-range and empty levels all become -1 here, so pack() need only test the sign before
    // using a level as an index.
    if (!drawn) level = -1;
  }
  // The nearest level drawn is the whole of the part.
  const auto nearest = std::find_if(pending.levels.begin(), pending.levels.end(),
                                    [](int level) { return level >= 0; });
  // A part with nothing to draw enters neither list, which keeps pending_[i] and parts_[i] the
  // same part.
  if (nearest == pending.levels.end()) return;
  Part part;
  part.castsShadow = castsShadow;
  // Must come before the move below, which takes the meshes away.
  boundsOf(pending.meshes[*nearest], part.center, part.radius);
  pending_.push_back(std::move(pending));
  parts_.push_back(part);
}

MeshData StaticGeometry::pack() {
  MeshData all;
  // Made once at its full size: growing it step by step would, for a moment,
  // hold it twice over.
  size_t vertices = 0;
  size_t indices = 0;
  for (const Pending& pending : pending_) {
    for (const MeshData& mesh : pending.meshes) {
      vertices += mesh.vertices.size();
      indices += mesh.indices.size();
    }
  }
  all.vertices.reserve(vertices);
  all.indices.reserve(indices);
  // Where each part's meshes went, once placed.
  std::vector<std::vector<gl::IndexRange>> placed(pending_.size());
  // Levels are the outer loop: parts A and B, each with levels {0, 1, 1, -1}, are laid out as A0
  // B0 A1 B1, and level 2 points back at the ranges of level 1.
  for (int level = 0; level < kDetails; ++level) {
    for (size_t i = 0; i < pending_.size(); ++i) {
      Pending& pending = pending_[i];
      const int mesh = pending.levels[level];
      if (mesh < 0) continue;
      std::vector<gl::IndexRange>& ranges = placed[i];
      ranges.resize(pending.meshes.size());
      // A zero count means not placed yet. A mesh shared by several levels is copied once, and its
      // later levels find the range here.
      if (ranges[mesh].count == 0) {
        MeshData& source = pending.meshes[mesh];
        ranges[mesh] = {static_cast<uint32_t>(all.indices.size()),
                        static_cast<uint32_t>(source.indices.size())};
        // Read before the vertices go in, so that the source's index 0 lands on its own first
        // vertex in the merged mesh.
        const uint32_t base = all.nextIndex();
        all.vertices.insert(all.vertices.end(), source.vertices.begin(), source.vertices.end());
        for (uint32_t index : source.indices) all.indices.push_back(base + index);
        // Emptied as soon as it is copied, so the parts and the merged mesh aren't both held in
        // full.
        source = MeshData{};
      }
      parts_[i].details[level] = ranges[mesh];
    }
  }
  pending_.clear();
  return all;
}

void StaticGeometry::upload() {
  adopt(takePacked());
}

StaticGeometry::Packed StaticGeometry::takePacked() {
  Packed packed;
  // pack() writes the ranges into parts_, so the parts may be moved out only after it.
  packed.mesh = pack();
  packed.parts = std::move(parts_);
  parts_.clear();
  return packed;
}

void StaticGeometry::adopt(Packed packed) {
  pending_.clear();
  parts_ = std::move(packed.parts);
  mesh_.upload(packed.mesh.vertices, packed.mesh.indices);
  ++generation_;
}

std::vector<MeshData> cutIntoCells(const MeshData& mesh, float cell) {
  std::map<std::pair<int, int>, MeshData> cells;
  // Each cell's own numbering of the vertices it takes.
  std::map<std::pair<int, int>, std::map<uint32_t, uint32_t>> renumbered;
  // Whole triangles only: one or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t corners[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    const glm::vec3 middle =
        (mesh.vertices[corners[0]].position + mesh.vertices[corners[1]].position +
         mesh.vertices[corners[2]].position) /
        3.0f;
    // floor, not a plain cast, keeps cells even across zero: with 10 m cells a middle at x = -3, z
    // = 12 gives {1, -1}, while a cast would put x = -3 and x = 3 together.
    const std::pair<int, int> key{static_cast<int>(std::floor(middle.z / cell)),
                                  static_cast<int>(std::floor(middle.x / cell))};
    MeshData& piece = cells[key];
    std::map<uint32_t, uint32_t>& numbers = renumbered[key];
    for (uint32_t corner : corners) {
      // A corner already taken by this cell keeps its number; a vertex used by triangles in two
      // cells is copied into both.
      const auto [known, isNew] = numbers.try_emplace(corner, piece.nextIndex());
      if (isNew) piece.vertices.push_back(mesh.vertices[corner]);
      piece.indices.push_back(known->second);
    }
  }
  std::vector<MeshData> pieces;
  pieces.reserve(cells.size());
  for (auto& [key, piece] : cells) pieces.push_back(std::move(piece));
  return pieces;
}

void boundsOf(const MeshData& mesh, glm::vec3& center, float& radius) {
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  center = mesh.vertices.empty() ? glm::vec3(0.0f) : (low + high) * 0.5f;
  // Half the box's diagonal, which encloses every point but isn't the tightest sphere: a 6 by 8
  // flat box gives 5.
  radius = mesh.vertices.empty() ? 0.0f : glm::length(high - low) * 0.5f;
}

}  // namespace cc
