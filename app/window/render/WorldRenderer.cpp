#include "app/window/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <optional>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/Figures.h"
#include "app/window/render/MeshData.h"
#include "app/window/render/RailMesh.h"
#include "app/window/render/Scenery.h"
#include "app/window/render/StaticGeometry.h"
#include "app/window/render/WorldShaders.h"
#include "app/window/ui/PictureArt.h"
#include "app/window/ui/Pictures.h"
#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Environment.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrackRenderer.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

constexpr int kShadowMapSize = 1024;
// Half the width of ground the sun's shadows cover: close views get sharp
// shadows, high views long ones.
constexpr float kNearestShadowReach = 16.0f;
constexpr float kFarthestShadowReach = 50.0f;
constexpr int kPhotoWidth = 256;
constexpr int kPhotoHeight = 192;
constexpr float kRailSampleStep = 0.5f;
// Rails are cut into stretches about this long, the trees into groves and
// the ground into patches this wide, for what is out of sight to be left out.
constexpr float kTrackStretch = 20.0f;
constexpr float kGroveSize = 120.0f;
constexpr float kGroundPatchSize = 160.0f;
// Static geometry is drawn in full this near, then at less and less detail
// up to each further distance and beyond the last (metres at the reference
// screen scale).
constexpr std::array<float, 3> kDetailReaches{40.0f, 120.0f, 220.0f};
// Screen pixels per metre at a metre's distance in a 720-pixel-high window
// with a 60 degree field of view: where the reaches above hold as they are.
constexpr float kReferencePixelsPerMetre = 623.5f;
// Things that have kept still this long count as scenery for the shadows:
// they are drawn into the sun's view once and kept there.
constexpr int kStillFrames = 30;
// Specks (eyes, hands) cast no shadow worth drawing.
constexpr float kSmallestCaster = 0.15f;

// The game looks along +z; OpenGL's eye looks along -z.
const glm::mat4 kLookAlongPlusZ = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});

// The world's shaders with the sun's shadows, and without.
constexpr int kShadowed = 0;
constexpr int kUnshadowed = 1;

// Levels of detail of the round primitives.
enum Detail { kCoarse = 0, kMedium = 1, kFine = 2 };
constexpr int kDetails = 3;

// The six planes of a view volume, from its view-projection matrix; a
// sphere is outside when it lies wholly behind one of them.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
    active_ = true;
  }
  bool sees(const glm::vec3& center, float radius) const {
    if (!active_) return true;
    return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
      return glm::dot(glm::vec3(plane), center) + plane.w > -radius;
    });
  }

 private:
  std::array<glm::vec4, 6> planes_{};
  bool active_ = false;
};

// What this frame can see, and how big things look in it.
struct Sight {
  Frustum camera;
  Frustum sun;
  glm::vec3 eye{0.0f};
  // Screen pixels per metre of size at a metre's distance.
  float pixelsPerMetre = 600.0f;
  // How much farther than at the reference scale detail is kept.
  float detailScale = 1.0f;
  // Where the fog hides everything.
  float fogEnd = 1e9f;
  bool castShadows = false;
};

// Triangles gathered on the CPU, already placed in the world, drawn with one
// call: cheaper than a draw per shape for a software renderer.
class Batch {
 public:
  void clear() {
    vertices_.clear();
    indices_.clear();
  }
  void add(const MeshData& mesh, const glm::mat4& model, const glm::vec3& tint, float glow,
           const glm::vec4& picture) {
    const glm::mat3 turn(model);
    // Rotation times scale: normals take the inverse scale twice over.
    const glm::vec3 inverseScale{1.0f / std::max(glm::dot(turn[0], turn[0]), 1e-12f),
                                 1.0f / std::max(glm::dot(turn[1], turn[1]), 1e-12f),
                                 1.0f / std::max(glm::dot(turn[2], turn[2]), 1e-12f)};
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const MeshVertex& v : mesh.vertices) {
      gl::LitVertex out;
      out.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
      const glm::vec3 normal = turn * (v.normal * inverseScale);
      const float length = glm::length(normal);
      out.normal = length > 0.0f ? normal / length : v.normal;
      out.color = v.color * tint;
      out.uv = v.uv;
      out.glow = glow;
      out.picture = picture;
      vertices_.push_back(out);
    }
    for (uint32_t index : mesh.indices) indices_.push_back(base + index);
  }
  // Uploads the batch; returns its triangles.
  size_t upload(gl::StreamMesh& mesh) const {
    mesh.upload(vertices_, indices_);
    return indices_.size() / 3;
  }
  bool empty() const { return indices_.empty(); }
  const std::vector<gl::LitVertex>& vertices() const { return vertices_; }

 private:
  std::vector<gl::LitVertex> vertices_;
  std::vector<uint32_t> indices_;
};

// A shape that keeps still, for the still shadows: drawn only when they are
// made again.
struct StillShape {
  const MeshData* mesh = nullptr;
  glm::mat4 model{1.0f};
};

// A depth texture the sun's view is drawn into, and its framebuffer.
struct ShadowMap {
  GLuint texture = 0;
  GLuint framebuffer = 0;

  bool create() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
  }
  ~ShadowMap() {
    if (texture) glDeleteTextures(1, &texture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  }
};

// Texels of a shadow map, left bottom inclusive, right top exclusive.
struct TexelRect {
  glm::ivec2 low{0};
  glm::ivec2 high{0};

  static TexelRect whole() { return {glm::ivec2(0), glm::ivec2(kShadowMapSize)}; }
  bool empty() const { return high.x <= low.x || high.y <= low.y; }
  TexelRect joined(const TexelRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {glm::min(low, other.low), glm::max(high, other.high)};
  }
};

// Where a batch's points land in the sun's view, a couple of texels wider.
TexelRect texelsCovered(const Batch& batch, const glm::mat4& lightViewProjection) {
  glm::vec2 low{1e9f};
  glm::vec2 high{-1e9f};
  for (const gl::LitVertex& v : batch.vertices()) {
    const glm::vec4 p = lightViewProjection * glm::vec4(v.position, 1.0f);
    const glm::vec2 texel = (glm::vec2(p) * 0.5f + 0.5f) * static_cast<float>(kShadowMapSize);
    low = glm::min(low, texel);
    high = glm::max(high, texel);
  }
  if (low.x > high.x) return {};
  TexelRect rect{glm::ivec2(glm::floor(low)) - 2, glm::ivec2(glm::ceil(high)) + 2};
  rect.low = glm::clamp(rect.low, glm::ivec2(0), glm::ivec2(kShadowMapSize));
  rect.high = glm::clamp(rect.high, glm::ivec2(0), glm::ivec2(kShadowMapSize));
  return rect;
}

struct Stillness {
  glm::mat4 matrix{1.0f};
  int frames = 0;
  bool seen = false;
};

// A running hash of what went into a shadow map.
class Signature {
 public:
  void add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// What a frame draws of a static geometry: runs of its indices for the
// camera and for the sun.
struct StaticSelection {
  // Seen by the camera where the shadow map reaches, and beyond it.
  std::vector<gl::IndexRange> lit;
  std::vector<gl::IndexRange> litUnshadowed;
  std::vector<gl::IndexRange> shadow;
  size_t litTriangles = 0;
  size_t litUnshadowedTriangles = 0;
  size_t shadowTriangles = 0;

  void clear() {
    lit.clear();
    litUnshadowed.clear();
    shadow.clear();
    litTriangles = 0;
    litUnshadowedTriangles = 0;
    shadowTriangles = 0;
  }
  // Parts next to each other in the buffer join into one run.
  static void add(std::vector<gl::IndexRange>& runs, size_t& triangles, gl::IndexRange range) {
    if (range.count == 0) return;
    triangles += range.count / 3;
    if (!runs.empty() && runs.back().first + runs.back().count == range.first) {
      runs.back().count += range.count;
    } else {
      runs.push_back(range);
    }
  }
};

// A track piece as its rails were last made, and the line they follow, to
// make the tracks' buffer again when a piece changes.
struct TrackCache {
  TrackShape shape;
  TrackStart start;
  unsigned pathVersion = 0;
  RailLook look;
  float ground = 0.0f;
  std::vector<RailPoint> line;
  bool built = false;
  bool seen = false;
};

struct FigureMemory {
  std::string state;
  double since = 0.0;
  bool seen = false;
};

struct Photo {
  uint64_t objectId = 0;
  std::unique_ptr<gl::RenderTarget> target;
};

glm::mat4 viewOf(const glm::vec3& position, const glm::quat& rotation) {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return kLookAlongPlusZ * glm::inverse(pose);
}

glm::vec3 toSun(const EnvironmentLook& look) {
  const float length = glm::length(look.sunDirection);
  return length > 1e-6f ? -look.sunDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

bool isScreenWidget(const GameObject& object) {
  return object.getComponent<UIRect>() != nullptr;
}

// Whether the figure sits in a car: the passenger's controller says it has
// entered, or a car on the rails carries it.
bool isSeated(const GameObject& object) {
  for (const GameObject* level = &object; level; level = level->parent()) {
    if (const Component* passenger = level->componentByClass("Characters")) {
      const FieldInfo* entered = passenger->classInfo().field("isEntered");
      return entered && entered->get(passenger).boolValue;
    }
    if (level != &object && level->getComponent<RailCart>()) return true;
  }
  return false;
}

// A plane seen from both sides: its back is a second face, so culling stays
// on for everything.
MeshData twoSidedPlane() {
  MeshData plane = makePlane();
  const MeshData front = plane;
  const uint32_t base = plane.nextIndex();
  for (MeshVertex v : front.vertices) {
    v.normal = -v.normal;
    plane.vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < front.indices.size(); i += 3) {
    plane.triangle(base + front.indices[i], base + front.indices[i + 2],
                   base + front.indices[i + 1]);
  }
  return plane;
}

}  // namespace

struct WorldRenderer::Impl {
  // Each of the world's shaders with the sun's shadows ([kShadowed]) and
  // without them.
  std::array<gl::Program, 2> world;
  std::array<gl::Program, 2> worldPictured;
  std::array<gl::Program, 2> worldMatte;
  gl::Program depth;
  gl::Program depthCopy;
  gl::Program sky;
  gl::Program starrySky;
  GLuint emptyVao = 0;
  // Reads a shadow map's depths as they are, without comparing.
  GLuint plainDepthSampler = 0;

  // The primitives as CPU meshes, copied into the frame's batches.
  MeshData box;
  MeshData plane;
  std::array<MeshData, kDetails> cylinders;
  std::array<MeshData, kDetails> spheres;
  std::array<MeshData, kDetails> cones;
  std::map<std::pair<int, int>, MeshData> capsules;

  gl::Texture clouds;
  bool shadows = true;
  // The shadows of what keeps still, drawn when it changes or the view moves
  // on; each frame the moving things are added to a copy of it.
  ShadowMap stillMap;
  ShadowMap frameMap;
  // Where the frame's map differs from the still one: only there is it
  // brought back before the moving things are drawn again.
  TexelRect frameMapChanged = TexelRect::whole();
  bool stillMapValid = false;
  uint64_t stillSignature = 0;
  glm::vec3 stillFocus{0.0f};
  float stillReach = 0.0f;
  glm::mat4 stillMatrix{1.0f};
  std::map<uint64_t, Stillness> stillness;

  // Scenery of the scene being shown, rebuilt when the scene changes.
  std::string sceneryKey;
  EnvironmentLook sceneryLook;
  // The trees, then the ground (so that what stands on it hides most of it
  // before it is shaded).
  StaticGeometry scenery;

  std::map<uint64_t, TrackCache> tracks;
  // Every track piece's rails in one buffer, made again when one changes.
  StaticGeometry trackGeometry;
  bool trackGeometryStale = true;
  std::map<uint64_t, FigureMemory> figures;
  std::map<std::string, Photo, std::less<>> photos;

  // This frame: what the camera sees (plain, and with pictures), what of the
  // static geometry the camera and the sun see, what casts the still shadows
  // and what moves.
  Batch litPlain;
  Batch litPictured;
  StaticSelection trackSight;
  StaticSelection scenerySight;
  std::vector<StillShape> stillShapes;
  Batch moving;
  gl::StreamMesh litPlainMesh;
  gl::StreamMesh litPicturedMesh;
  gl::StreamMesh stillMesh;
  gl::StreamMesh movingMesh;
  Sight sight;
  Stats* stats = nullptr;

  // Bodies drawn between physics steps.
  const PhysicsSystem* physics = nullptr;
  float stepFraction = 0.0f;
  std::map<uint64_t, glm::mat4> matrices;

  ~Impl() {
    if (plainDepthSampler) glDeleteSamplers(1, &plainDepthSampler);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  }

  bool init(std::string& error) {
    const auto build = [&](std::array<gl::Program, 2>& programs, const std::string& kind) {
      for (int shading : {kShadowed, kUnshadowed}) {
        const std::string head =
            "#version 330 core\n" + kind + (shading == kUnshadowed ? "#define UNSHADOWED 1\n" : "");
        if (!programs[shading].build(head + shaders::kWorldVertex, head + shaders::kWorldFragment,
                                     error)) {
          return false;
        }
      }
      return true;
    };
    if (!build(world, "") || !build(worldPictured, "#define PICTURES 1\n") ||
        !build(worldMatte, "#define MATTE 1\n")) {
      return false;
    }
    if (!depth.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!depthCopy.build(shaders::kDepthCopyVertex, shaders::kDepthCopyFragment, error)) {
      return false;
    }
    glGenSamplers(1, &plainDepthSampler);
    glSamplerParameteri(plainDepthSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glSamplerParameteri(plainDepthSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(plainDepthSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const std::string version = "#version 330 core\n";
    if (!sky.build(shaders::kSkyVertex, version + shaders::kSkyFragment, error) ||
        !starrySky.build(shaders::kSkyVertex, version + "#define STARS 1\n" + shaders::kSkyFragment,
                         error)) {
      return false;
    }
    glGenVertexArrays(1, &emptyVao);
    box = makeBox();
    plane = twoSidedPlane();
    constexpr std::array<int, kDetails> kSides{6, 14, 24};
    constexpr std::array<int, kDetails> kRings{4, 8, 14};
    for (int detail = 0; detail < kDetails; ++detail) {
      cylinders[detail] = makeCylinder(kSides[detail]);
      cones[detail] = makeCone(kSides[detail]);
      spheres[detail] = makeSphere(kRings[detail], kSides[detail]);
    }
    const std::vector<uint8_t> cover = drawCloudCover(256, 3);
    clouds.upload(256, 256, 1, cover.data(), true, true);
    // Without shadow maps the world is still drawn, only flatter.
    if (!stillMap.create() || !frameMap.create()) shadows = false;
    return true;
  }

  const MeshData& capsule(float aspect, int detail) {
    const int bucket = std::clamp(static_cast<int>(std::lround(aspect * 4.0f)), 4, 64);
    auto [entry, isNew] = capsules.try_emplace({bucket, detail});
    if (isNew) {
      constexpr std::array<int, kDetails> kSides{6, 10, 16};
      entry->second = makeCapsule(static_cast<float>(bucket) / 4.0f, kSides[detail]);
    }
    return entry->second;
  }

  const MeshData& meshFor(PrimitiveShape shape, const glm::vec3& size, int detail) {
    switch (shape) {
      case PrimitiveShape::Box:
        return box;
      case PrimitiveShape::Cylinder:
        // Far away a post is a post: its corners don't show.
        return detail == kCoarse ? box : cylinders[detail];
      case PrimitiveShape::Sphere:
        return spheres[detail];
      case PrimitiveShape::Cone:
        return cones[detail];
      case PrimitiveShape::Plane:
        return plane;
      case PrimitiveShape::Capsule: {
        if (detail == kCoarse) return box;
        const float width = std::max(std::max(std::abs(size.x), std::abs(size.z)), 1e-4f);
        return capsule(std::abs(size.y) / width, detail);
      }
    }
    return box;
  }

  float pixelsAcross(const glm::vec3& center, float radius) const {
    const float distance = std::max(glm::length(center - sight.eye), 0.1f);
    return radius / distance * sight.pixelsPerMetre;
  }

  // As much roundness as the thing shows on the screen.
  int detailFor(const glm::vec3& center, float radius) const {
    const float pixels = pixelsAcross(center, radius);
    if (pixels < 14.0f) return kCoarse;
    return pixels < 60.0f ? kMedium : kFine;
  }

  // The level of detail of a static part at its distance from the eye.
  int staticDetailFor(float distance) const {
    const float scaled = distance / sight.detailScale;
    int detail = 0;
    while (detail < static_cast<int>(kDetailReaches.size()) && scaled >= kDetailReaches[detail]) {
      ++detail;
    }
    return detail;
  }

  // What of a static geometry the camera and the sun see. What lies
  // outside the sun's view has no shadows to look up; the sun's view takes
  // the middle detail: a shadow shows no roundness. Past the end of the fog
  // nothing is left to see.
  void see(const StaticGeometry& geometry, StaticSelection& selection) {
    for (const StaticGeometry::Part& part : geometry.parts()) {
      const float distance = std::max(glm::length(part.center - sight.eye) - part.radius, 0.0f);
      const bool inShadows = sight.castShadows && sight.sun.sees(part.center, part.radius);
      if (distance < sight.fogEnd && sight.camera.sees(part.center, part.radius)) {
        const gl::IndexRange range = part.details[staticDetailFor(distance)];
        if (inShadows) {
          StaticSelection::add(selection.lit, selection.litTriangles, range);
        } else {
          StaticSelection::add(selection.litUnshadowed, selection.litUnshadowedTriangles, range);
        }
      }
      if (part.castsShadow && inShadows) {
        StaticSelection::add(selection.shadow, selection.shadowTriangles, part.details[1]);
      }
    }
  }

  // Whether the object has stood where it is for a while.
  bool isStill(const GameObject& object, const glm::mat4& matrix) {
    const auto [entry, isNew] = stillness.try_emplace(object.id());
    Stillness& known = entry->second;
    if (!isNew && known.matrix == matrix) {
      ++known.frames;
    } else {
      known.matrix = matrix;
      known.frames = 0;
    }
    known.seen = true;
    return known.frames >= kStillFrames;
  }

  // ---------------------------------------------------------------- poses

  void preparePoses(World& scene) {
    matrices.clear();
    physics = nullptr;
    const auto* system = scene.findSystem<PhysicsSystem>();
    if (!system) return;
    for (const Rigidbody* body : scene.findObjectsOfType<Rigidbody>()) {
      if (body->interpolation != RigidbodyInterpolation::None) {
        physics = system;
        break;
      }
    }
    stepFraction = static_cast<float>(scene.time().fixedStepFraction());
  }

  // Where an object is drawn: its transform, except that bodies that ask for
  // it (and everything they carry) are drawn between physics steps.
  glm::mat4 matrixOf(const GameObject& object) {
    if (!physics) return object.transform().localToWorld();
    const auto known = matrices.find(object.id());
    if (known != matrices.end()) return known->second;
    glm::mat4 matrix;
    const Rigidbody* body = object.getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled() && body->interpolation != RigidbodyInterpolation::None) {
      const Pose pose = physics->interpolatedPose(*body, stepFraction);
      matrix = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation) *
               glm::scale(glm::mat4(1.0f), object.transform().lossyScale());
    } else if (const GameObject* parent = object.parent()) {
      matrix = matrixOf(*parent) * object.transform().localMatrix();
    } else {
      matrix = object.transform().localMatrix();
    }
    matrices.emplace(object.id(), matrix);
    return matrix;
  }

  // ---------------------------------------------------------------- gathering

  void addShape(PrimitiveShape shape, const glm::mat4& model, const glm::vec3& size,
                const glm::vec3& color, float emission, const std::optional<glm::vec4>& picture,
                bool still, bool castsShadow = true) {
    const glm::vec3 center{model[3]};
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    // Less than a pixel across: not drawn at all.
    if (sight.camera.sees(center, radius) && pixelsAcross(center, radius) >= 1.0f) {
      const MeshData& mesh = meshFor(shape, size, detailFor(center, radius));
      const float glow = std::clamp(emission, 0.0f, 1.0f);
      if (picture) {
        litPictured.add(mesh, model, color, glow, *picture);
      } else {
        litPlain.add(mesh, model, color, glow, glm::vec4(0.0f));
      }
      ++stats->instances;
    }
    if (!castsShadow || shape == PrimitiveShape::Plane || !sight.castShadows ||
        radius <= kSmallestCaster || !sight.sun.sees(center, radius)) {
      return;
    }
    const MeshData& coarse = meshFor(shape, size, kCoarse);
    if (still) {
      stillShapes.push_back({&coarse, model});
    } else {
      moving.add(coarse, model, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
    }
  }

  void addShapesOf(const GameObject& object, Pictures& pictures, SceneFootprint* footprint) {
    const bool drawn =
        !object.getComponents<ShapeRenderer>().empty() || object.tag().starts_with("Primitive:");
    if (!drawn) return;
    const glm::mat4 placed = matrixOf(object);
    const bool still = sight.castShadows && isStill(object, placed);
    for (const ShapeRenderer* shape : object.getComponents<ShapeRenderer>()) {
      if (!shape->enabled()) continue;
      const glm::mat4 model = placed * glm::translate(glm::mat4(1.0f), shape->offset) *
                              glm::scale(glm::mat4(1.0f), shape->size);
      const glm::vec3 worldSize = shape->size * object.transform().lossyScale();
      std::optional<glm::vec4> picture;
      if (!shape->picture.empty()) picture = pictures.iconRect(shape->picture);
      addShape(shape->shape(), model, worldSize, shape->color, shape->emission, picture, still);
      if (footprint) {
        const glm::vec3 extent = glm::abs(worldSize) * 0.5f;
        footprint->add(glm::vec3(model[3]), std::max(extent.x, extent.z) + 1.0f);
      }
    }
    if (const std::optional<TaggedPrimitive> tagged = parsePrimitiveTag(object.tag())) {
      const glm::vec3 worldSize = object.transform().lossyScale();
      addShape(tagged->shape, placed, worldSize, tagged->color, 0.0f, std::nullopt, still);
      if (footprint) {
        footprint->add(glm::vec3(placed[3]),
                       std::max(std::abs(worldSize.x), std::abs(worldSize.z)) * 0.5f + 1.0f);
      }
    }
  }

  void addFigure(const Animator& animator, double clock) {
    const GameObject& object = animator.gameObject();
    FigureMemory& memory = figures[object.id()];
    if (memory.state != animator.state()) {
      memory.state = animator.state();
      memory.since = clock;
    }
    memory.seen = true;
    FigurePose pose;
    pose.state = memory.state;
    pose.seated = isSeated(object);
    pose.stateSeconds = static_cast<float>(clock - memory.since);
    // Each passenger keeps its own rhythm.
    pose.clock = static_cast<float>(clock) + static_cast<float>(object.id() % 97) * 0.37f;
    pose.look = figureLookFor(object.id() * 31 + object.name().size());
    const glm::mat4 base = matrixOf(object);
    for (const FigurePart& part : poseFigure(pose)) {
      const glm::vec3 size{glm::length(glm::vec3(part.transform[0])),
                           glm::length(glm::vec3(part.transform[1])),
                           glm::length(glm::vec3(part.transform[2]))};
      addShape(part.shape, base * part.transform, size, part.color, 0.0f, std::nullopt, false,
               part.castsShadow);
    }
    ++stats->figures;
  }

  void addTrack(uint64_t id, const std::vector<RailPoint>* path, const TrackPiece* piece,
                const RailLook& look, float ground, unsigned pathVersion) {
    TrackCache& cache = tracks[id];
    const bool changed = !cache.built || !(cache.look == look) || cache.ground != ground ||
                         (piece && (!(cache.shape == piece->geometry().shape()) ||
                                    !(cache.start == piece->geometry().start()))) ||
                         (!piece && cache.pathVersion != pathVersion);
    if (changed) {
      cache.line = piece ? sampleRails(piece->geometry(), kRailSampleStep) : *path;
      if (piece) {
        cache.shape = piece->geometry().shape();
        cache.start = piece->geometry().start();
      }
      cache.pathVersion = pathVersion;
      cache.look = look;
      cache.ground = ground;
      cache.built = true;
      trackGeometryStale = true;
    }
    cache.seen = true;
    ++stats->trackPieces;
  }

  // Every piece's line of rails cut into stretches short enough to be left
  // out when out of sight, each at every level of detail.
  void rebuildTrackGeometry() {
    trackGeometry.clear();
    for (const auto& [id, cache] : tracks) {
      const float length = railLength(cache.line);
      const int count = std::max(1, static_cast<int>(std::ceil(length / kTrackStretch)));
      for (int i = 0; i < count; ++i) {
        const float from = length * static_cast<float>(i) / static_cast<float>(count);
        const float to = i + 1 == count ? length : length * static_cast<float>(i + 1) / count;
        std::vector<MeshData> details;
        for (RailDetail detail :
             {RailDetail::Near, RailDetail::Middle, RailDetail::Far, RailDetail::Distant}) {
          details.push_back(buildRailMesh(cache.line, cache.look, cache.ground, detail, from, to));
        }
        trackGeometry.addPart(std::move(details), {0, 1, 2, 3});
      }
    }
    trackGeometry.upload();
    trackGeometryStale = false;
  }

  void addTracks(World& scene, float ground, SceneFootprint* footprint) {
    for (auto& [id, cache] : tracks) cache.seen = false;
    for (const TrackPiece* piece : scene.findObjectsOfType<TrackPiece>()) {
      const GameObject& object = piece->gameObject();
      const TrackRenderer* style = object.getComponent<TrackRenderer>();
      addTrack(object.id(), nullptr, piece, railLookOf(style), ground, 0);
      if (footprint) {
        for (const RailPoint& p : sampleRails(piece->geometry(), 3.0f)) {
          footprint->add(p.position, 4.0f);
        }
      }
    }
    for (const TrackRenderer* style : scene.findObjectsOfType<TrackRenderer>()) {
      const GameObject& object = style->gameObject();
      if (style->path().size() < 2 || object.getComponent<TrackPiece>()) continue;
      addTrack(object.id(), &style->path(), nullptr, railLookOf(style), ground,
               style->pathVersion());
      if (footprint) {
        for (const RailPoint& p : style->path()) footprint->add(p.position, 4.0f);
      }
    }
    if (std::erase_if(tracks, [](const auto& entry) { return !entry.second.seen; }) > 0) {
      trackGeometryStale = true;
    }
    if (trackGeometryStale) rebuildTrackGeometry();
    see(trackGeometry, trackSight);
  }

  void clearFrame() {
    litPlain.clear();
    litPictured.clear();
    trackSight.clear();
    scenerySight.clear();
    stillShapes.clear();
    moving.clear();
  }

  // The scene's things, and where they stand when the scenery must be made.
  void gather(World& scene, Pictures& pictures, const EnvironmentLook& look,
              SceneFootprint* footprint) {
    clearFrame();
    for (auto& [id, known] : stillness) known.seen = false;
    preparePoses(scene);
    for (const GameObject* object : scene.objects()) {
      if (!object->activeInHierarchy() || isScreenWidget(*object)) continue;
      addShapesOf(*object, pictures, footprint);
    }
    addTracks(scene, look.terrainHeight, footprint);
    for (auto& [id, memory] : figures) memory.seen = false;
    const double clock = scene.time().time();
    for (const Animator* animator : scene.findObjectsOfType<Animator>()) {
      addFigure(*animator, clock);
      if (footprint) footprint->add(animator->transform().position(), 1.0f);
    }
    std::erase_if(figures, [](const auto& entry) { return !entry.second.seen; });
    std::erase_if(stillness, [](const auto& entry) { return !entry.second.seen; });
  }

  // The scene changed (or its surroundings did): new ground and trees.
  bool sceneryIsStale(World& scene, const EnvironmentLook& look, std::string& key) const {
    uint64_t firstOwn = 0;
    for (const GameObject* object : scene.objects()) {
      if (!object->isPersistent()) {
        firstOwn = object->id();
        break;
      }
    }
    key = std::to_string(scene.sceneIndex()) + ":" + std::to_string(firstOwn);
    return key != sceneryKey || !(look == sceneryLook);
  }

  // Trees grove by grove, each fine and coarse; then the ground, cut the
  // same way.
  void buildScenery(const EnvironmentLook& look, const SceneFootprint& footprint) {
    scenery.clear();
    std::map<std::pair<int, int>, std::vector<TreeSpot>> groves;
    for (const TreeSpot& tree : plantTrees(look, footprint)) {
      groves[{static_cast<int>(std::floor(tree.foot.z / kGroveSize)),
              static_cast<int>(std::floor(tree.foot.x / kGroveSize))}]
          .push_back(tree);
    }
    for (const auto& [cell, grove] : groves) {
      std::vector<MeshData> details(2);
      for (const TreeSpot& tree : grove) {
        addTree(details[0], tree, false);
        addTree(details[1], tree, true);
      }
      scenery.addPart(std::move(details), {0, 1, 1, 1});
    }
    if (look.terrain) {
      for (MeshData& patch : cutIntoCells(buildTerrain(look, footprint), kGroundPatchSize)) {
        std::vector<MeshData> details;
        details.push_back(std::move(patch));
        scenery.addPart(std::move(details), {0, 0, 0, 0}, false);
      }
    }
    scenery.upload();
    sceneryLook = look;
  }

  // ---------------------------------------------------------------- shadows

  // Where the sun's shadows are wanted: the ground ahead of the camera, as
  // far round as its height lets it see clearly.
  static float shadowReachFor(const EnvironmentLook& look, const glm::vec3& eye) {
    return std::clamp((eye.y - look.terrainHeight) * 7.0f, kNearestShadowReach,
                      kFarthestShadowReach);
  }
  static glm::vec3 shadowFocusFor(const EnvironmentLook& look, const glm::vec3& eye,
                                  const glm::vec3& forward, float reach) {
    glm::vec3 flatForward{forward.x, 0.0f, forward.z};
    if (glm::length(flatForward) < 1e-3f) flatForward = {0.0f, 0.0f, 1.0f};
    glm::vec3 focus = eye + glm::normalize(flatForward) * reach * 0.6f;
    focus.y = look.terrainHeight;
    return focus;
  }
  static glm::mat4 shadowMatrixFor(const EnvironmentLook& look, const glm::vec3& focus,
                                   float reach) {
    const glm::vec3 sun = toSun(look);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(focus + sun * 200.0f, focus, up);
    // Whole shadow-map texels: the shadows keep still while the camera moves.
    const float texel = 2.0f * reach / kShadowMapSize;
    const glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * view;
    return glm::ortho(-reach, reach, -reach, reach, 1.0f, 420.0f) * view;
  }

  // The sun's view to use this frame: the one the still shadows were drawn
  // for while the camera stays near it, else a new one (and new still
  // shadows).
  glm::mat4 chooseShadowView(const EnvironmentLook& look, const glm::vec3& eye,
                             const glm::vec3& forward) {
    const float reach = shadowReachFor(look, eye);
    const glm::vec3 focus = shadowFocusFor(look, eye, forward, reach);
    const bool near = glm::length(focus - stillFocus) < reach * 0.25f;
    if (!stillMapValid || !near || std::abs(reach - stillReach) > reach * 0.05f) {
      stillFocus = focus;
      stillReach = reach;
      stillMatrix = shadowMatrixFor(look, focus, reach);
      stillMapValid = false;
    }
    return stillMatrix;
  }

  uint64_t stillSignatureNow() const {
    Signature signature;
    for (const StillShape& shape : stillShapes) {
      signature.add(&shape.mesh, sizeof(shape.mesh));
      signature.add(&shape.model, sizeof(shape.model));
    }
    for (const StaticSelection* selection : {&trackSight, &scenerySight}) {
      for (const gl::IndexRange& range : selection->shadow) signature.add(&range, sizeof(range));
    }
    const uint64_t generations[] = {trackGeometry.generation(), scenery.generation()};
    signature.add(generations, sizeof(generations));
    return signature.value();
  }

  void beginDepthPass(const ShadowMap& map, const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Depth is only written while the depth test is on.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    depth.use();
    depth.set("uViewProjection", lightViewProjection);
  }

  // The still shadows into the frame's map, under what moves.
  void copyStillShadows() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_ALWAYS);
    depthCopy.use();
    depthCopy.set("uSource", 3);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, stillMap.texture);
    glBindSampler(3, plainDepthSampler);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindSampler(3, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthFunc(GL_LESS);
  }

  void drawStream(const gl::StreamMesh& mesh, size_t triangles) {
    if (mesh.empty()) return;
    mesh.draw();
    stats->triangles += triangles;
    ++stats->drawCalls;
  }

  // A software renderer shades what it has been given only once it is
  // flushed: handing the frame over in a few parts lets its threads shade the
  // first while the rest is still being prepared.
  static void handOver() { glFlush(); }

  void drawStatic(const StaticGeometry& geometry, const std::vector<gl::IndexRange>& runs,
                  size_t triangles) {
    if (runs.empty()) return;
    geometry.mesh().draw(runs);
    stats->triangles += triangles;
    ++stats->drawCalls;
  }

  // Draws the shadows; returns the map the lit pass reads: the still one, or
  // a copy of it with the moving things added.
  const ShadowMap& drawShadows(const glm::mat4& lightViewProjection) {
    const uint64_t signature = stillSignatureNow();
    if (!stillMapValid || signature != stillSignature) {
      Batch still;
      for (const StillShape& shape : stillShapes) {
        still.add(*shape.mesh, shape.model, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
      }
      const size_t triangles = still.upload(stillMesh);
      beginDepthPass(stillMap, lightViewProjection);
      glClear(GL_DEPTH_BUFFER_BIT);
      drawStream(stillMesh, triangles);
      drawStatic(trackGeometry, trackSight.shadow, trackSight.shadowTriangles);
      drawStatic(scenery, scenerySight.shadow, scenerySight.shadowTriangles);
      stillMapValid = true;
      stillSignature = signature;
      frameMapChanged = TexelRect::whole();
    }
    if (moving.empty()) {
      glDisable(GL_POLYGON_OFFSET_FILL);
      return stillMap;
    }
    // The still shadows come back where the moving ones were and will be;
    // the rest of the frame's map already holds them.
    const TexelRect covered = texelsCovered(moving, lightViewProjection);
    const TexelRect restore = frameMapChanged.joined(covered);
    beginDepthPass(frameMap, lightViewProjection);
    if (!restore.empty()) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(restore.low.x, restore.low.y, restore.high.x - restore.low.x,
                restore.high.y - restore.low.y);
      copyStillShadows();
      glDisable(GL_SCISSOR_TEST);
    }
    frameMapChanged = covered;
    const size_t triangles = moving.upload(movingMesh);
    depth.use();
    glEnable(GL_POLYGON_OFFSET_FILL);
    drawStream(movingMesh, triangles);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return frameMap;
  }

  // ---------------------------------------------------------------- drawing

  void drawSky(const EnvironmentLook& look, const glm::mat4& view, const glm::mat4& projection,
               float clock) {
    glm::mat4 rotation = view;
    rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // How dark the sky is overhead decides how many stars show.
    const float brightness = glm::dot(look.skyTopColor, glm::vec3(0.299f, 0.587f, 0.114f));
    const float stars = std::clamp((0.16f - brightness) / 0.1f, 0.0f, 1.0f);
    gl::Program& program = stars > 0.0f ? starrySky : sky;
    program.use();
    program.set("uInverseViewRotation", glm::inverse(projection * rotation));
    program.set("uTop", look.skyTopColor);
    program.set("uHorizon", look.skyHorizonColor);
    program.set("uFogColor", look.fogColor);
    program.set("uSunDirection", toSun(look));
    program.set("uSunColor", look.sunColor);
    program.set("uClock", clock);
    program.set("uStars", stars);
    program.set("uClouds", 0);
    clouds.bind(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }

  void setLighting(gl::Program& program, const EnvironmentLook& look, const glm::vec3& eye,
                   const glm::mat4& shadowMatrix, const glm::mat4& viewProjection) {
    program.use();
    program.set("uViewProjection", viewProjection);
    program.set("uSunDirection", toSun(look));
    program.set("uSunColor", look.sunColor);
    program.set("uSkyLight", look.skyLight);
    program.set("uGroundLight", look.groundLight);
    program.set("uFogColor", look.fogColor);
    program.set("uFog", glm::vec2(look.fogStart, std::max(look.fogEnd, look.fogStart + 1.0f)));
    program.set("uEye", eye);
    program.set("uPictures", 0);
    program.set("uShadowMap", 1);
    // From world space to the shadow map's 0..1 texture and depth range.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    program.set("uShadowMatrix", toTexture * shadowMatrix);
    program.set("uShadowNormalOffset", 1.5f * 2.0f * stillReach / kShadowMapSize);
  }

  // The lit pass over everything the camera sees.
  void drawLit(const EnvironmentLook& look, const glm::vec3& eye, const ShadowMap* shadowMap,
               const glm::mat4& shadowMatrix, const glm::mat4& viewProjection, Pictures& pictures) {
    const bool useShadows = shadowMap != nullptr;
    pictures.atlas().bind(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, useShadows ? shadowMap->texture : 0);
    const int shading = useShadows ? kShadowed : kUnshadowed;
    const auto light = [&](gl::Program& program) {
      setLighting(program, look, eye, shadowMatrix, viewProjection);
    };
    light(world[shading]);
    const size_t plainTriangles = litPlain.upload(litPlainMesh);
    drawStream(litPlainMesh, plainTriangles);
    handOver();
    // Meshes made once carry no glow and no picture.
    glVertexAttrib1f(4, 0.0f);
    glVertexAttrib4f(5, 0.0f, 0.0f, 0.0f, 0.0f);
    // The ground before the rails: its many pixels are shaded while the
    // rails are still being prepared.
    if (!scenerySight.lit.empty()) {
      light(worldMatte[kShadowed]);
      drawStatic(scenery, scenerySight.lit, scenerySight.litTriangles);
    }
    if (!scenerySight.litUnshadowed.empty()) {
      light(worldMatte[kUnshadowed]);
      drawStatic(scenery, scenerySight.litUnshadowed, scenerySight.litUnshadowedTriangles);
    }
    handOver();
    light(world[shading]);
    drawStatic(trackGeometry, trackSight.lit, trackSight.litTriangles);
    if (!trackSight.litUnshadowed.empty()) {
      light(world[kUnshadowed]);
      drawStatic(trackGeometry, trackSight.litUnshadowed, trackSight.litUnshadowedTriangles);
    }
    if (litPictured.empty()) return;
    light(worldPictured[shading]);
    const size_t picturedTriangles = litPictured.upload(litPicturedMesh);
    drawStream(litPicturedMesh, picturedTriangles);
  }
};

WorldRenderer::WorldRenderer() : impl_(std::make_unique<Impl>()) {
  impl_->stats = &stats_;
}
WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::init(std::string& error) {
  return impl_->init(error);
}

void WorldRenderer::setShadows(bool on) {
  impl_->shadows = on && impl_->stillMap.framebuffer != 0;
}

CameraView WorldRenderer::draw(World& scene, const glm::ivec2& viewport, Pictures& pictures,
                               bool covered) {
  Impl& r = *impl_;
  stats_ = {};
  CameraView view;
  const Camera* camera = nullptr;
  for (const Camera* candidate : scene.findObjectsOfType<Camera>()) {
    if (!camera || candidate->depth >= camera->depth) camera = candidate;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.x, viewport.y);
  if (!camera || viewport.x <= 0 || viewport.y <= 0) {
    glClearColor(0.05f, 0.06f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return view;
  }
  const Transform& eye = camera->transform();
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
  view.position = eye.position();
  view.view = viewOf(view.position, eye.rotation());
  view.projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 170.0f)),
                                     aspect, std::max(camera->nearClip, 0.01f),
                                     std::max(camera->farClip, camera->nearClip + 1.0f));
  view.valid = true;
  if (covered) return view;

  const Environment* environment = scene.findObjectOfType<Environment>();
  const EnvironmentLook look = environment ? environment->look() : EnvironmentLook{};
  const glm::mat4 lightMatrix = r.chooseShadowView(look, view.position, eye.forward());
  r.sight.camera = Frustum(view.projection * view.view);
  r.sight.sun = Frustum(lightMatrix);
  r.sight.eye = view.position;
  r.sight.pixelsPerMetre = static_cast<float>(viewport.y) * 0.5f * view.projection[1][1];
  r.sight.detailScale = std::max(r.sight.pixelsPerMetre / kReferencePixelsPerMetre, 0.25f);
  r.sight.castShadows = r.shadows;
  r.sight.fogEnd = std::max(look.fogEnd, look.fogStart + 1.0f);

  std::string key;
  const bool stale = r.sceneryIsStale(scene, look, key);
  SceneFootprint footprint;
  r.gather(scene, pictures, look, stale ? &footprint : nullptr);
  if (stale) {
    r.buildScenery(look, footprint);
    r.sceneryKey = key;
  }
  r.see(r.scenery, r.scenerySight);
  const ShadowMap* shadowMap = r.shadows ? &r.drawShadows(lightMatrix) : nullptr;
  Impl::handOver();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.x, viewport.y);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The mirror that turns the game's +z view into OpenGL's flips windings.
  glFrontFace(GL_CW);
  r.drawLit(look, view.position, shadowMap, lightMatrix, view.projection * view.view, pictures);
  glDisable(GL_CULL_FACE);
  // The sky only where nothing else was drawn.
  r.drawSky(look, view.view, view.projection, static_cast<float>(scene.time().unscaledTime()));
  return view;
}

const gl::Texture* WorldRenderer::photograph(World& scene, std::string_view subjectName,
                                             Pictures& pictures) {
  Impl& r = *impl_;
  GameObject* subject = scene.findIncludingInactive(subjectName);
  if (!subject) return nullptr;
  auto found = r.photos.find(subjectName);
  if (found != r.photos.end() && found->second.objectId == subject->id()) {
    return &found->second.target->color();
  }
  Photo& photo = r.photos[std::string(subjectName)];
  photo.objectId = subject->id();
  if (!photo.target) {
    photo.target = std::make_unique<gl::RenderTarget>();
    if (!photo.target->create(kPhotoWidth, kPhotoHeight)) return nullptr;
  }

  // The subject alone, in its own frame, turned to show its side and nose,
  // every part at its finest.
  r.clearFrame();
  r.sight = Sight{};
  r.sight.eye = subject->transform().position();
  r.sight.pixelsPerMetre = 1e5f;
  r.physics = nullptr;
  Stats ignored;
  Stats* kept = r.stats;
  r.stats = &ignored;
  const glm::mat4 toSubject = glm::inverse(subject->transform().localToWorld());
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
  std::vector<const GameObject*> parts{subject};
  for (size_t i = 0; i < parts.size(); ++i) {
    const GameObject& part = *parts[i];
    r.addShapesOf(part, pictures, nullptr);
    if (!part.getComponents<ShapeRenderer>().empty() || part.tag().starts_with("Primitive:")) {
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f};
        const glm::vec3 p =
            glm::vec3(toSubject * part.transform().localToWorld() * glm::vec4(c, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
    }
    for (const GameObject* child : part.children()) parts.push_back(child);
  }
  r.stats = kept;
  if (low.x > high.x) return nullptr;
  const glm::vec3 middle = (low + high) * 0.5f;
  const float radius = glm::length(high - low) * 0.5f;
  const glm::vec3 eyeLocal = middle + glm::normalize(glm::vec3(1.1f, 0.75f, 1.5f)) * radius * 2.6f;
  const glm::mat4 fromSubject = subject->transform().localToWorld();
  const glm::vec3 eye = glm::vec3(fromSubject * glm::vec4(eyeLocal, 1.0f));
  const glm::vec3 target = glm::vec3(fromSubject * glm::vec4(middle, 1.0f));
  const glm::mat4 view = viewOf(eye, lookRotation(target - eye, axis::up));
  const glm::mat4 projection =
      glm::perspective(glm::radians(24.0f), static_cast<float>(kPhotoWidth) / kPhotoHeight, 0.1f,
                       radius * 8.0f + 10.0f);

  photo.target->bind();
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  EnvironmentLook studio;
  studio.fogStart = 1000.0f;
  studio.fogEnd = 2000.0f;
  r.stats = &ignored;
  r.drawLit(studio, eye, nullptr, glm::mat4(1.0f), projection * view, pictures);
  r.stats = kept;
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.clearFrame();
  return &photo.target->color();
}

}  // namespace cc
