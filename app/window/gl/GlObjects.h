#pragma once

#include <cstddef>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/window/gl/Gl.h"
#include "app/window/render/MeshData.h"

namespace cc::gl {

// A linked vertex + fragment shader program. Uniform locations are looked up
// once per name and kept.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // False with the compiler's or linker's message in `error`.
  bool build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
  void use() const;
  bool valid() const { return id_ != 0; }

  void set(std::string_view name, int value);
  void set(std::string_view name, float value);
  void set(std::string_view name, const glm::vec2& value);
  void set(std::string_view name, const glm::vec3& value);
  void set(std::string_view name, const glm::vec4& value);
  void set(std::string_view name, const glm::mat3& value);
  void set(std::string_view name, const glm::mat4& value);

 private:
  GLint location(std::string_view name);

  GLuint id_ = 0;
  std::vector<std::pair<std::string, GLint>> locations_;
};

// Where one attribute of a vertex lies: its location, how many floats, and
// its offset in the vertex.
struct VertexAttribute {
  GLuint location = 0;
  GLint floats = 0;
  size_t offset = 0;
};

// A run of a mesh's indices, drawn on its own.
struct IndexRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

// Indexed triangles on the GPU: a vertex array with its vertex and index
// buffers. The meshes below say what a vertex holds and how often it changes.
class IndexedMesh {
 public:
  ~IndexedMesh();
  IndexedMesh(const IndexedMesh&) = delete;
  IndexedMesh& operator=(const IndexedMesh&) = delete;

  void draw() const;
  void draw(IndexRange range) const;
  // Some runs of the indices, in one call.
  void draw(const std::vector<IndexRange>& ranges) const;
  bool empty() const { return indexCount_ == 0; }
  size_t triangleCount() const { return static_cast<size_t>(indexCount_) / 3; }

 protected:
  // `usage` is how often the buffers are refilled; `layout` what a vertex of
  // `stride` bytes holds.
  IndexedMesh(GLenum usage, GLsizei stride, std::vector<VertexAttribute> layout)
      : usage_(usage), stride_(stride), layout_(std::move(layout)) {}
  void fillVertices(const void* vertices, size_t bytes);
  void fillIndices(const std::vector<uint32_t>& indices);

 private:
  void bind();

  GLenum usage_;
  GLsizei stride_;
  std::vector<VertexAttribute> layout_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  GLsizei indexCount_ = 0;
  // Scratch for the ranges' offsets and counts of a multiple draw.
  mutable std::vector<const void*> offsets_;
  mutable std::vector<GLsizei> counts_;
};

// A mesh made once (a track, the ground, the trees): positions, normals,
// colours and picture coordinates at attribute locations 0..3.
class GpuMesh : public IndexedMesh {
 public:
  GpuMesh();
  void upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
};

// A vertex of the world batched on the CPU: already placed in the world,
// with its glow and its picture's place in the atlas (offset, size; size 0:
// none) at locations 4 and 5.
struct LitVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 color{1.0f};
  glm::vec2 uv{0.0f};
  float glow = 0.0f;
  glm::vec4 picture{0.0f};
};

// Triangles refilled every frame (the moving things of the world).
class StreamMesh : public IndexedMesh {
 public:
  StreamMesh();
  void upload(const std::vector<LitVertex>& vertices, const std::vector<uint32_t>& indices);
};

// A 2D texture; RGBA8 or single-channel R8.
class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  void upload(int width, int height, int channels, const uint8_t* pixels, bool smooth = true,
              bool repeat = false);
  void bind(int unit) const;
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// An offscreen colour + depth target (the coaster thumbnails).
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool create(int width, int height);
  void bind() const;
  const Texture& color() const { return color_; }
  int width() const { return color_.width(); }
  int height() const { return color_.height(); }

 private:
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  Texture color_;
};

}  // namespace cc::gl
