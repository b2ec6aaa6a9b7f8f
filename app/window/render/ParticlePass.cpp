#include "app/window/render/ParticlePass.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEmitter.h"

namespace cc {

namespace {

constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlow;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vGlow;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vGlow = aGlow;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Premultiplied: a glowing particle adds its light (alpha 0), a dull one
// covers what lies behind it, both in the same blend.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vGlow;
out vec4 fragColor;
void main() {
  float falloff = 1.0 - dot(vCorner, vCorner);
  if (falloff <= 0.0) discard;
  float a = vColor.a * mix(falloff * falloff, falloff, vGlow);
  // A spark's middle burns white.
  vec3 colour = mix(vColor.rgb, vec3(1.0, 0.97, 0.86), vGlow * falloff * falloff * 0.7);
  fragColor = vec4(colour * a, a * (1.0 - vGlow));
}
)";

// How much longer a spark's streak grows per metre a second across the view.
constexpr float kStreakPerSpeed = 0.05f;
// The least a particle is drawn across, per metre away: some three pixels
// of a 720-pixel-high view, so that far sparks still glint rather than
// vanishing between pixels.
constexpr float kLeastSizePerMetre = 0.005f;

// A square's corners, and its two triangles through them.
constexpr glm::vec2 kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
constexpr uint32_t kSquareIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

ParticlePass::Squares::Squares()
    : IndexedMesh(GL_STREAM_DRAW, sizeof(Vertex),
                  {{0, 3, offsetof(Vertex, position)},
                   {1, 2, offsetof(Vertex, corner)},
                   {2, 4, offsetof(Vertex, color)},
                   {3, 1, offsetof(Vertex, glow)}}) {}

void ParticlePass::Squares::fill(const std::vector<Vertex>& vertices) {
  if (empty()) {
    std::vector<uint32_t> indices;
    indices.reserve(kMostDrawn * 6);
    for (uint32_t square = 0; square < kMostDrawn; ++square) {
      for (const uint32_t corner : kSquareIndices) indices.push_back(square * 4 + corner);
    }
    fillIndices(indices);
  }
  fillVertices(vertices.data(), vertices.size() * sizeof(Vertex));
}

bool ParticlePass::init(std::string& error) {
  return program_.build(kParticleVertex, kParticleFragment, error);
}

void ParticlePass::gather(World& scene, const glm::vec3& eye) {
  seen_.clear();
  for (const ParticleEmitter* emitter : scene.findObjectsOfType<ParticleEmitter>()) {
    for (const Particle& p : emitter->particles()) {
      const float opacity = p.currentOpacity();
      if (opacity <= 0.0f) continue;
      seen_.push_back({p.position, p.velocity, glm::vec4(p.color, opacity), p.currentSize(), p.glow,
                       glm::distance(p.position, eye)});
    }
  }
  const auto nearer = [](const Seen& a, const Seen& b) { return a.distance < b.distance; };
  if (seen_.size() > kMostDrawn) {
    std::nth_element(seen_.begin(), seen_.begin() + kMostDrawn, seen_.end(), nearer);
    seen_.resize(kMostDrawn);
  }
  // The farthest first, so that nearer dust lies over it.
  std::sort(seen_.begin(), seen_.end(),
            [](const Seen& a, const Seen& b) { return a.distance > b.distance; });
}

void ParticlePass::build(const glm::quat& rotation) {
  const glm::vec3 right = rotation * axis::right;
  const glm::vec3 up = rotation * axis::up;
  const glm::vec3 forward = rotation * axis::forward;
  vertices_.clear();
  for (const Seen& s : seen_) {
    glm::vec3 along = right * (s.size * 0.5f);
    glm::vec3 across = up * (s.size * 0.5f);
    if (s.glow > 0.0f) {
      // A spark is drawn as the streak it leaves across the view.
      const glm::vec3 sideways = s.velocity - forward * glm::dot(s.velocity, forward);
      const float speed = glm::length(sideways);
      if (speed > 0.5f) {
        const glm::vec3 a = sideways / speed;
        along = a * (s.size + speed * kStreakPerSpeed * s.glow) * 0.5f;
        across = glm::normalize(glm::cross(forward, a)) * (s.size * 0.5f);
      }
    }
    for (const glm::vec2& corner : kCorners) {
      vertices_.push_back(
          {s.position + along * corner.x + across * corner.y, corner, s.color, s.glow});
    }
  }
}

void ParticlePass::draw(World& scene, const glm::mat4& viewProjection, const glm::vec3& eye,
                        const glm::quat& rotation, RenderStats& stats) {
  gather(scene, eye);
  stats.particles = seen_.size();
  if (seen_.empty()) return;
  build(rotation);

  squares_.fill(vertices_);

  program_.use();
  program_.set("uViewProjection", viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  squares_.draw(gl::IndexRange{0, static_cast<uint32_t>(seen_.size() * 6)});
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats.drawCalls;
  stats.triangles += seen_.size() * 2;
}

}  // namespace cc
