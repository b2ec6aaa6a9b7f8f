#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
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

// Per-copy data of an instanced draw: the model matrix (4 columns), the
// colour with the glow in w, the picture's place in the atlas (offset, size;
// size 0: none). Attribute locations 4..9.
inline constexpr int kInstanceFloats = 24;

// An indexed triangle mesh on the GPU.
class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
  void draw() const;
  // `count` copies, each placed by one record of `instances` (see
  // kInstanceFloats) from byte `offset` on.
  void drawInstanced(GLuint instances, size_t offset, GLsizei count) const;
  bool empty() const { return indexCount_ == 0; }

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  GLsizei indexCount_ = 0;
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
