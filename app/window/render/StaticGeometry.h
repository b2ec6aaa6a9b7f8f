#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/MeshData.h"

namespace cc {

// Geometry that keeps still (the rails, the ground, the trees) in one buffer,
// cut into parts: a frame leaves out the parts it can't see, takes each of
// the others at the detail its distance calls for and draws them all with
// one call.
class StaticGeometry {
 public:
  // Near, middle distance, far, in the distance.
  static constexpr int kDetails = 4;

  struct Part {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    std::array<gl::IndexRange, kDetails> details{};
    bool castsShadow = true;
  };

  // Starts again with no parts.
  void clear();
  // A part drawn at each level of detail, nearest first, as the mesh of
  // `meshes` that `levels` names (several levels may share one; -1, or an
  // empty mesh, draws nothing at that distance). Kept on the CPU until
  // pack().
  void addPart(std::vector<MeshData> meshes, const std::array<int, kDetails>& levels,
               bool castsShadow = true);
  // Lays the parts out in one mesh, the levels of detail one after the
  // other so that neighbouring parts seen at the same detail are drawn as
  // one run, and notes where each part's levels are in it.
  MeshData pack();
  // pack(), sent to the GPU. Every upload is a new generation.
  void upload();

  // What pack() lays out, with its parts: made where there is no graphics
  // context (on a worker, into a geometry that is never uploaded), then
  // sent by the window's thread with adopt().
  struct Packed {
    std::vector<Part> parts;
    MeshData mesh;
  };
  Packed takePacked();
  // `packed` in place of what this geometry held, sent to the GPU: an
  // upload.
  void adopt(Packed packed);

  const std::vector<Part>& parts() const { return parts_; }
  const gl::GpuMesh& mesh() const { return mesh_; }
  // Tells one upload from the next (for what was drawn from an older one).
  uint64_t generation() const { return generation_; }

 private:
  // A part's meshes until they are packed.
  struct Pending {
    std::vector<MeshData> meshes;
    std::array<int, kDetails> levels{};
  };

  std::vector<Pending> pending_;
  std::vector<Part> parts_;
  gl::GpuMesh mesh_;
  uint64_t generation_ = 0;
};

// The triangles of `mesh` sorted into square cells of `cell` metres on the
// ground, by where their middles are: the pieces a large mesh (the ground,
// a forest) is cut into so that what is out of sight can be left out. Cells
// in order of their row and column.
std::vector<MeshData> cutIntoCells(const MeshData& mesh, float cell);

// The sphere round a mesh's points.
void boundsOf(const MeshData& mesh, glm::vec3& center, float& radius);

}  // namespace cc
