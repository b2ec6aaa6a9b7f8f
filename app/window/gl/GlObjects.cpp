/*
 * Wraps OpenGL programs, indexed meshes, textures and offscreen targets in objects that delete
 * their GL names when destroyed. Constructors make no GL calls; names are created by the first
 * build, fill, upload or create, so a context must be current from then until destruction. GpuMesh
 * and StreamMesh just describe their vertex layout, and IndexedMesh does the buffer work: fill
 * vertices, then indices, then draw. Drawing doesn't choose a shader, so a Program must be in use
 * first.
 */
#include "app/window/gl/GlObjects.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace cc::gl {

namespace {

// Returns 0 on failure, with the log in error and the shader already deleted. On success the
// caller owns the shader.
GLuint compile(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const GLint length = static_cast<GLint>(source.size());
  // The length is passed along because a string_view need not end in a null character.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  // GL's log length includes the terminating null, so no extra byte is needed. With no log, one
  // byte remains so that the string isn't empty.
  std::string log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
  glGetShaderInfoLog(shader, logLength, nullptr, log.data());
  error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- Program

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(std::string_view vertexSource, std::string_view fragmentSource,
                    std::string& error) {
  // The new program replaces the old one after it has linked, so a failed build leaves the earlier
  // program and its locations in working order.
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return false;
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader just marks it; GL frees it together with the program. Doing it
  // before the link check covers both outcomes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::string log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    error = "link: " + log;
    glDeleteProgram(program);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program and may differ in the new one.
  locations_.clear();
  return true;
}

void Program::use() const {
  glUseProgram(id_);
}

GLint Program::location(std::string_view name) {
  // A linear search that compares without building a string; the name is copied on its first
  // lookup alone. An unknown uniform's -1 is kept too, and GL ignores writes to location -1.
  for (const auto& [known, location] : locations_) {
    if (known == name) return location;
  }
  const std::string key(name);
  const GLint location = glGetUniformLocation(id_, key.c_str());
  locations_.emplace_back(key, location);
  return location;
}

void Program::set(std::string_view name, int value) {
  // glUniform writes to the program in use, while location() asks this one, so use() must come
  // before set(). This holds for the other overloads too.
  glUniform1i(location(name), value);
}
void Program::set(std::string_view name, float value) {
  glUniform1f(location(name), value);
}
void Program::set(std::string_view name, const glm::vec2& value) {
  glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void Program::set(std::string_view name, const glm::vec3& value) {
  glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void Program::set(std::string_view name, const glm::vec4& value) {
  glUniform4fv(location(name), 1, glm::value_ptr(value));
}
void Program::set(std::string_view name, const glm::mat3& value) {
  // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void Program::set(std::string_view name, const glm::mat4& value) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

// ---------------------------------------------------------------- meshes

IndexedMesh::~IndexedMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The buffers and the vertex layout are made on first use.
void IndexedMesh::bind() {
  // The vertex array remembers the layout and the index buffer, so binding it again restores both.
  if (vao_) {
    glBindVertexArray(vao_);
    return;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
  // vbo_ has to be bound before this loop.
  for (const VertexAttribute& attribute : layout_) {
    glEnableVertexAttribArray(attribute.location);
    glVertexAttribPointer(attribute.location, attribute.floats, GL_FLOAT, GL_FALSE, stride_,
                          reinterpret_cast<const void*>(attribute.offset));
  }
}

void IndexedMesh::fillVertices(const void* vertices, size_t bytes) {
  bind();
  // The GL_ARRAY_BUFFER binding is not part of the vertex array, so bind() doesn't restore it on
  // later calls and it is set here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, usage_);
  // Unbinding keeps a later index buffer binding elsewhere from being recorded in this mesh's
  // vertex array.
  glBindVertexArray(0);
}

void IndexedMesh::fillIndices(const std::vector<uint32_t>& indices) {
  bind();
  // This goes to ibo_ through the vertex array that bind() has just bound.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), usage_);
  glBindVertexArray(0);
  // The draws check their ranges against this count, so a mesh draws nothing until its indices are
  // filled.
  indexCount_ = static_cast<GLsizei>(indices.size());
}

void IndexedMesh::draw() const {
  draw(IndexRange{0, static_cast<uint32_t>(indexCount_)});
}

void IndexedMesh::draw(IndexRange range) const {
  // A range that runs past the end is skipped whole, not shortened: first 6 with count 6 needs at
  // least 12 indices.
  if (range.count == 0 || range.first + range.count > static_cast<uint32_t>(indexCount_)) return;
  glBindVertexArray(vao_);
  // With an index buffer bound, the pointer argument is a byte offset into it: first = 6 gives 24.
  // Widening to size_t before multiplying avoids 32-bit overflow.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(size_t{range.first} * sizeof(uint32_t)));
}

void IndexedMesh::draw(const std::vector<IndexRange>& ranges) const {
  // Clearing keeps the capacity, so repeated draws seldom allocate. As this const method writes to
  // shared scratch, two threads must not run it on one mesh at once.
  offsets_.clear();
  counts_.clear();
  for (const IndexRange& range : ranges) {
    if (range.count == 0 || range.first + range.count > static_cast<uint32_t>(indexCount_)) {
      continue;
    }
    offsets_.push_back(reinterpret_cast<const void*>(size_t{range.first} * sizeof(uint32_t)));
    counts_.push_back(static_cast<GLsizei>(range.count));
  }
  // Nothing is left when the ranges were empty or out of bounds.
  if (counts_.empty()) return;
  glBindVertexArray(vao_);
  glMultiDrawElements(GL_TRIANGLES, counts_.data(), GL_UNSIGNED_INT, offsets_.data(),
                      static_cast<GLsizei>(counts_.size()));
}

// Each entry is location, number of floats and byte offset. The locations must match the inputs of
// the vertex shader, and the float counts the fields of MeshVertex.
GpuMesh::GpuMesh()
    : IndexedMesh(GL_STATIC_DRAW, sizeof(MeshVertex),
                  {{0, 3, offsetof(MeshVertex, position)},
                   {1, 3, offsetof(MeshVertex, normal)},
                   {2, 3, offsetof(MeshVertex, color)},
                   {3, 2, offsetof(MeshVertex, uv)}}) {}

void GpuMesh::upload(const std::vector<MeshVertex>& vertices,
                     const std::vector<uint32_t>& indices) {
  fillVertices(vertices.data(), vertices.size() * sizeof(MeshVertex));
  fillIndices(indices);
}

// The first four locations match those of GpuMesh; glow and picture follow at 4 and 5.
// GL_STREAM_DRAW tells the driver that the data is replaced often.
StreamMesh::StreamMesh()
    : IndexedMesh(GL_STREAM_DRAW, sizeof(LitVertex),
                  {{0, 3, offsetof(LitVertex, position)},
                   {1, 3, offsetof(LitVertex, normal)},
                   {2, 3, offsetof(LitVertex, color)},
                   {3, 2, offsetof(LitVertex, uv)},
                   {4, 1, offsetof(LitVertex, glow)},
                   {5, 4, offsetof(LitVertex, picture)}}) {}

void StreamMesh::upload(const std::vector<LitVertex>& vertices,
                        const std::vector<uint32_t>& indices) {
  fillVertices(vertices.data(), vertices.size() * sizeof(LitVertex));
  fillIndices(indices);
}

// ---------------------------------------------------------------- Texture

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

void Texture::upload(int width, int height, int channels, const uint8_t* pixels, bool smooth,
                     bool repeat) {
  // A later upload reuses the name, so the ids held elsewhere stay valid while size and pixels
  // change.
  if (!id_) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are packed without padding. Under GL's default alignment of 4, a single-channel row 5
  // pixels wide would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint format = channels == 1 ? GL_R8 : GL_RGBA8;
  const GLenum layout = channels == 1 ? GL_RED : GL_RGBA;
  // A null pixels pointer reserves storage with undefined content, which RenderTarget::create()
  // relies on. A channel count other than 1 is read as four bytes per pixel.
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
  // There are no mipmaps, so the minifying filter has to be a plain one; GL's default would leave
  // the texture incomplete.
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  width_ = width;
  height_ = height;
}

void Texture::bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

// ---------------------------------------------------------------- RenderTarget

RenderTarget::~RenderTarget() {
  // The colour texture is deleted by its own destructor after this body.
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

bool RenderTarget::create(int width, int height) {
  color_.upload(width, height, 4, nullptr);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Returns to the default framebuffer even when the target is incomplete, so later drawing
  // doesn't land in it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The viewport is not part of the framebuffer. Whoever returns to the window must set both
  // again.
  glViewport(0, 0, color_.width(), color_.height());
}

}  // namespace cc::gl
