/*
 * Draws the depth maps the sun's shadows are read from, keeping still and moving casters apart.
 * chooseView() comes first in a frame: it settles the matrix and drops the still map when the
 * camera has gone too far. draw() then takes that matrix, redraws the still map if it was dropped
 * or its signature changed, and lays the moving things over a patched copy of it. The patching
 * works only because both maps share one size and one matrix.
 */
#include "app/window/render/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/FrameSight.h"
#include "app/window/render/StaticGeometry.h"
#include "app/window/render/StaticSelection.h"
#include "app/window/render/WorldShaders.h"
#include "platform/render/Environment.h"

namespace cc {

namespace {

// Half the width of ground the sun's shadows cover: close views get sharp
// shadows, high views long ones.
constexpr float kNearestShadowReach = 16.0f;
constexpr float kFarthestShadowReach = 50.0f;

// Where a batch's points land in the sun's view, a couple of texels wider.
TexelRect texelsCovered(const Batch& batch, const glm::mat4& lightViewProjection) {
  // The bounds start inside out, so a batch without vertices leaves low above high and gives the
  // empty rectangle below.
  glm::vec2 low{1e9f};
  glm::vec2 high{-1e9f};
  for (const gl::LitVertex& v : batch.vertices()) {
    const glm::vec4 p = lightViewProjection * glm::vec4(v.position, 1.0f);
    // The sun's view is orthographic, so no division by w is needed: -1 lands on texel 0, 0 on 512
    // and 1 on 1024.
    const glm::vec2 texel = (glm::vec2(p) * 0.5f + 0.5f) * static_cast<float>(kShadowMapSize);
    low = glm::min(low, texel);
    high = glm::max(high, texel);
  }
  if (low.x > high.x) return {};
  // Points from 100.3 to 110.6 give 98 up to, but without, 113. The margin takes in texels that
  // rasterizing touches at the edges.
  TexelRect rect{glm::ivec2(glm::floor(low)) - 2, glm::ivec2(glm::ceil(high)) + 2};
  // A batch wholly outside the map is squeezed onto its border and comes out empty.
  rect.low = glm::clamp(rect.low, glm::ivec2(0), glm::ivec2(kShadowMapSize));
  rect.high = glm::clamp(rect.high, glm::ivec2(0), glm::ivec2(kShadowMapSize));
  return rect;
}

// A running hash of what went into a shadow map.
class Signature {
 public:
  // FNV-1a, byte by byte, so the order of the calls counts. Whatever is added must have no
  // padding, whose bytes could differ between equal values.
  void add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// Where the sun's shadows are wanted: the ground ahead of the camera, as
// far round as its height lets it see clearly.
float shadowReachFor(const EnvironmentLook& look, const glm::vec3& eye) {
  // An eye 4 above the ground gets a reach of 28; below about 2.3 it stays at 16, above about 7.1
  // at 50.
  return std::clamp((eye.y - look.terrainHeight) * 7.0f, kNearestShadowReach, kFarthestShadowReach);
}

glm::vec3 shadowFocusFor(const EnvironmentLook& look, const glm::vec3& eye,
                         const glm::vec3& forward, float reach) {
  glm::vec3 flatForward{forward.x, 0.0f, forward.z};
  // Looking straight up or down leaves no direction on the ground, and normalizing a zero vector
  // would give NaNs.
  if (glm::length(flatForward) < 1e-3f) flatForward = {0.0f, 0.0f, 1.0f};
  // With a reach of 50 the middle lies 30 ahead, so the map still covers some ground behind the
  // camera.
  glm::vec3 focus = eye + glm::normalize(flatForward) * reach * 0.6f;
  focus.y = look.terrainHeight;
  return focus;
}

glm::mat4 shadowMatrixFor(const EnvironmentLook& look, const glm::vec3& focus, float reach) {
  const glm::vec3 sun = toSun(look);
  // lookAt needs an up that is not parallel to the view, which the y axis would be under a sun
  // straight overhead.
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(focus + sun * 200.0f, focus, up);
  // Whole shadow-map texels: the shadows keep still while the camera moves.
  const float texel = 2.0f * reach / kShadowMapSize;
  const glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  // How far the world's origin lies past a texel border in the sun's view. Shifting the view back
  // by it puts the origin on a border, whatever the focus; at a reach of 16 a texel is 0.03125
  // wide.
  const glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * view;
  return glm::ortho(-reach, reach, -reach, reach, 1.0f, 420.0f) * view;
}

}  // namespace

// ---------------------------------------------------------------- maps

bool ShadowMap::create() {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Shader reads give the outcome of a depth comparison instead of the depth, and the linear
  // filter blends neighbouring outcomes into softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so nothing may be written to or read from one.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

ShadowMap::~ShadowMap() {
  if (texture) glDeleteTextures(1, &texture);
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
}

TexelRect TexelRect::joined(const TexelRect& other) const {
  // An empty rectangle must not take part: its corners may sit at 0, 0 and would stretch the union
  // there.
  if (empty()) return other;
  if (other.empty()) return *this;
  return {glm::min(low, other.low), glm::max(high, other.high)};
}

// ---------------------------------------------------------------- the pass

ShadowPass::~ShadowPass() {
  if (plainDepthSampler_) glDeleteSamplers(1, &plainDepthSampler_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool ShadowPass::init(std::string& error) {
  if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!depthCopy_.build(shaders::kDepthCopyVertex, shaders::kDepthCopyFragment, error)) {
    return false;
  }
  // While bound to a unit, a sampler overrides the texture's own settings, so the copy can read
  // plain depths from a map that is set up for comparing.
  glGenSamplers(1, &plainDepthSampler_);
  glSamplerParameteri(plainDepthSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glSamplerParameteri(plainDepthSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(plainDepthSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The core profile refuses to draw without a vertex array bound, even when no attribute is read.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool ShadowPass::createMaps() {
  return stillMap_.create() && frameMap_.create();
}

glm::mat4 ShadowPass::chooseView(const EnvironmentLook& look, const glm::vec3& eye,
                                 const glm::vec3& forward) {
  const float reach = shadowReachFor(look, eye);
  const glm::vec3 focus = shadowFocusFor(look, eye, forward, reach);
  // At a reach of 20 the focus may wander 5 units and the reach change by 1 before a new view is
  // taken. Until then the old matrix is handed out unchanged, since the still map fits no other.
  const bool near = glm::length(focus - stillFocus_) < reach * 0.25f;
  if (!stillMapValid_ || !near || std::abs(reach - stillReach_) > reach * 0.05f) {
    stillFocus_ = focus;
    stillReach_ = reach;
    stillMatrix_ = shadowMatrixFor(look, focus, reach);
    stillMapValid_ = false;
  }
  return stillMatrix_;
}

float ShadowPass::normalOffset() const {
  // One and a half texels in world units: about 0.047 at a reach of 16.
  return 1.5f * 2.0f * stillReach_ / kShadowMapSize;
}

uint64_t ShadowPass::stillSignatureNow(const std::vector<StillShape>& stillShapes,
                                       const std::vector<StaticCaster>& statics) const {
  Signature signature;
  for (const StillShape& shape : stillShapes) {
    // The mesh goes in by its address, not its points, so points changed in place go unnoticed
    // here.
    signature.add(&shape.mesh, sizeof(shape.mesh));
    signature.add(&shape.model, sizeof(shape.model));
  }
  for (const StaticCaster& caster : statics) {
    for (const gl::IndexRange& range : caster.seen.shadow) signature.add(&range, sizeof(range));
  }
  for (const StaticCaster& caster : statics) {
    // Tells rebuilt static geometry from the old one even when its index ranges happen to be the
    // same.
    const uint64_t generation = caster.geometry.generation();
    signature.add(&generation, sizeof(generation));
  }
  return signature.value();
}

void ShadowPass::beginDepthPass(const ShadowMap& map, const glm::mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // Depth is only written while the depth test is on.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on steep slopes, so that lit surfaces do not
  // shadow themselves.
  glPolygonOffset(2.0f, 4.0f);
  glDisable(GL_CULL_FACE);
  depth_.use();
  depth_.set("uViewProjection", lightViewProjection);
}

// The still shadows into the frame's map, under what moves.
void ShadowPass::copyStillShadows() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The still depth has to replace what is there, nearer or not: under GL_LESS the shadow of a
  // thing that moved off would stay.
  glDepthFunc(GL_ALWAYS);
  depthCopy_.use();
  depthCopy_.set("uSource", 3);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, stillMap_.texture);
  glBindSampler(3, plainDepthSampler_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Left bound, the sampler would switch off comparing for whatever is read through this unit
  // later.
  glBindSampler(3, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthFunc(GL_LESS);
}

const ShadowMap& ShadowPass::draw(const glm::mat4& lightViewProjection,
                                  const std::vector<StillShape>& stillShapes, const Batch& moving,
                                  const std::vector<StaticCaster>& statics, RenderStats& stats) {
  const uint64_t signature = stillSignatureNow(stillShapes, statics);
  if (!stillMapValid_ || signature != stillSignature_) {
    Batch still;
    for (const StillShape& shape : stillShapes) {
      still.add(*shape.mesh, shape.model, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
    }
    const size_t triangles = still.upload(stillMesh_);
    beginDepthPass(stillMap_, lightViewProjection);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawStream(stillMesh_, triangles, stats);
    for (const StaticCaster& caster : statics) {
      drawStatic(caster.geometry, caster.seen.shadow, caster.seen.shadowTriangles, stats);
    }
    stillMapValid_ = true;
    stillSignature_ = signature;
    // The copy was taken from the old still map, so all of it is out of date.
    frameMapChanged_ = TexelRect::whole();
  }
  if (moving.empty()) {
    // frameMapChanged_ is left alone on this way out: the frame's map still holds the last moving
    // things, to be wiped when something moves again.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return stillMap_;
  }
  // The still shadows come back where the moving ones were and will be;
  // the rest of the frame's map already holds them.
  const TexelRect covered = texelsCovered(moving, lightViewProjection);
  // A cart that covered texels 100 to 140 and now covers 120 to 160 has 100 to 160 restored.
  const TexelRect restore = frameMapChanged_.joined(covered);
  beginDepthPass(frameMap_, lightViewProjection);
  if (!restore.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(restore.low.x, restore.low.y, restore.high.x - restore.low.x,
              restore.high.y - restore.low.y);
    copyStillShadows();
    glDisable(GL_SCISSOR_TEST);
  }
  frameMapChanged_ = covered;
  const size_t triangles = moving.upload(movingMesh_);
  // The copy switched programs; depth_ still holds the matrix that beginDepthPass() set.
  depth_.use();
  glEnable(GL_POLYGON_OFFSET_FILL);
  drawStream(movingMesh_, triangles, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The map's framebuffer and viewport may still be set here, so the caller binds its own before
  // drawing on.
  return frameMap_;
}

}  // namespace cc
