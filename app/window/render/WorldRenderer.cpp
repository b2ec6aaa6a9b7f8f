#include "app/window/render/WorldRenderer.h"

#include <algorithm>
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
#include "platform/track/TrackPiece.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

constexpr int kShadowMapSize = 2048;
constexpr float kShadowReach = 60.0f;  // half the width of ground the sun's shadows cover
constexpr int kPhotoWidth = 256;
constexpr int kPhotoHeight = 192;
constexpr float kRailSampleStep = 0.5f;

// The game looks along +z; OpenGL's eye looks along -z.
const glm::mat4 kLookAlongPlusZ = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});

struct Instance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 picture{0.0f};
};
static_assert(sizeof(Instance) == kInstanceFloats * sizeof(float));

// Everything drawn with one mesh this frame.
struct Group {
  const gl::GpuMesh* mesh = nullptr;
  bool castsShadow = true;
  bool twoSided = false;
  std::vector<Instance> instances;
  size_t offset = 0;  // bytes into the frame's instance buffer
};

class DrawList {
 public:
  void clear() {
    for (Group& group : groups_) group.instances.clear();
  }
  void add(const gl::GpuMesh& mesh, const Instance& instance, bool castsShadow = true,
           bool twoSided = false) {
    for (Group& group : groups_) {
      if (group.mesh == &mesh && group.castsShadow == castsShadow) {
        group.instances.push_back(instance);
        return;
      }
    }
    groups_.push_back({&mesh, castsShadow, twoSided, {instance}, 0});
  }
  // Puts every instance into one buffer; returns the number of instances.
  size_t upload(GLuint buffer) {
    std::vector<Instance> all;
    for (Group& group : groups_) {
      group.offset = all.size() * sizeof(Instance);
      all.insert(all.end(), group.instances.begin(), group.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)),
                 all.data(), GL_STREAM_DRAW);
    return all.size();
  }
  const std::vector<Group>& groups() const { return groups_; }
  // Groups of meshes that went away (a track rebuilt) must go with them.
  void forget(const gl::GpuMesh& mesh) {
    std::erase_if(groups_, [&](const Group& g) { return g.mesh == &mesh; });
  }

 private:
  std::vector<Group> groups_;
};

struct TrackCache {
  TrackShape shape;
  TrackStart start;
  unsigned pathVersion = 0;
  RailLook look;
  float ground = 0.0f;
  std::unique_ptr<gl::GpuMesh> mesh;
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

bool isScreenWidget(const GameObject& object) { return object.getComponent<UIRect>() != nullptr; }

// Whether the figure sits in a car, as the passenger's controller says.
bool isSeated(const GameObject& object) {
  for (const GameObject* level = &object; level; level = level->parent()) {
    const Component* passenger = level->componentByClass("Characters");
    if (!passenger) continue;
    const FieldInfo* entered = passenger->classInfo().field("isEntered");
    return entered && entered->get(passenger).boolValue;
  }
  return false;
}

}  // namespace

struct WorldRenderer::Impl {
  gl::Program world;
  gl::Program depth;
  gl::Program sky;
  GLuint emptyVao = 0;
  GLuint instanceBuffer = 0;

  gl::GpuMesh box;
  gl::GpuMesh cylinder;
  gl::GpuMesh sphere;
  gl::GpuMesh cone;
  gl::GpuMesh plane;
  std::map<int, std::unique_ptr<gl::GpuMesh>> capsules;

  gl::Texture clouds;
  GLuint shadowFramebuffer = 0;
  GLuint shadowTexture = 0;
  bool shadows = true;

  // Scenery of the scene being shown, rebuilt when the scene changes.
  std::string sceneryKey;
  EnvironmentLook sceneryLook;
  gl::GpuMesh terrain;
  gl::GpuMesh trees;

  std::map<uint64_t, TrackCache> tracks;
  std::map<uint64_t, FigureMemory> figures;
  std::map<std::string, Photo, std::less<>> photos;

  DrawList list;
  Stats* stats = nullptr;

  // Bodies drawn between physics steps.
  const PhysicsSystem* physics = nullptr;
  float stepFraction = 0.0f;
  std::map<uint64_t, glm::mat4> matrices;

  ~Impl() {
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  }

  bool init(std::string& error) {
    if (!world.build(shaders::kWorldVertex, shaders::kWorldFragment, error)) return false;
    if (!depth.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sky.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);
    const auto upload = [](gl::GpuMesh& mesh, const MeshData& data) {
      mesh.upload(data.vertices, data.indices);
    };
    upload(box, makeBox());
    upload(cylinder, makeCylinder(20));
    upload(sphere, makeSphere(14, 22));
    upload(cone, makeCone(20));
    upload(plane, makePlane());
    const std::vector<uint8_t> cover = drawCloudCover(256, 3);
    clouds.upload(256, 256, 1, cover.data(), true, true);
    return createShadowMap();
  }

  bool createShadowMap() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without a shadow map the world is still drawn, only flatter.
    if (!complete) shadows = false;
    return true;
  }

  const gl::GpuMesh& capsule(float aspect) {
    const int bucket = std::clamp(static_cast<int>(std::lround(aspect * 4.0f)), 4, 64);
    auto& mesh = capsules[bucket];
    if (!mesh) {
      mesh = std::make_unique<gl::GpuMesh>();
      const MeshData data = makeCapsule(static_cast<float>(bucket) / 4.0f, 14);
      mesh->upload(data.vertices, data.indices);
    }
    return *mesh;
  }

  const gl::GpuMesh& meshFor(PrimitiveShape shape, const glm::vec3& size) {
    switch (shape) {
      case PrimitiveShape::Box:
        return box;
      case PrimitiveShape::Cylinder:
        return cylinder;
      case PrimitiveShape::Sphere:
        return sphere;
      case PrimitiveShape::Cone:
        return cone;
      case PrimitiveShape::Plane:
        return plane;
      case PrimitiveShape::Capsule: {
        const float width = std::max(std::max(std::abs(size.x), std::abs(size.z)), 1e-4f);
        return capsule(std::abs(size.y) / width);
      }
    }
    return box;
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
    // How far the game clock is into the current physics step.
    const double step = scene.time().fixedDeltaTime();
    stepFraction = static_cast<float>(std::fmod(scene.time().time(), step) / step);
  }

  // Where an object is drawn: its transform, except that bodies that ask for
  // it (and everything they carry) are drawn between physics steps.
  glm::mat4 matrixOf(const GameObject& object) {
    if (!physics) return object.transform().localToWorld();
    const auto known = matrices.find(object.id());
    if (known != matrices.end()) return known->second;
    glm::mat4 matrix;
    const Rigidbody* body = object.getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled() &&
        body->interpolation != RigidbodyInterpolation::None) {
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
                const glm::vec3& color, float emission, const std::optional<glm::vec4>& picture) {
    Instance instance;
    instance.model = model;
    instance.color = glm::vec4(color, std::clamp(emission, 0.0f, 1.0f));
    if (picture) instance.picture = *picture;
    const bool flat = shape == PrimitiveShape::Plane;
    list.add(meshFor(shape, size), instance, !flat, flat);
    ++stats->instances;
  }

  void addShapesOf(const GameObject& object, Pictures& pictures, SceneFootprint* footprint) {
    for (const ShapeRenderer* shape : object.getComponents<ShapeRenderer>()) {
      if (!shape->enabled()) continue;
      const glm::mat4 model = matrixOf(object) *
                              glm::translate(glm::mat4(1.0f), shape->offset) *
                              glm::scale(glm::mat4(1.0f), shape->size);
      const glm::vec3 worldSize = shape->size * object.transform().lossyScale();
      std::optional<glm::vec4> picture;
      if (!shape->picture.empty()) picture = pictures.iconRect(shape->picture);
      addShape(shape->shape(), model, worldSize, shape->color, shape->emission, picture);
      if (footprint) {
        const glm::vec3 extent = glm::abs(worldSize) * 0.5f;
        footprint->add(glm::vec3(model[3]), std::max(extent.x, extent.z) + 1.0f);
      }
    }
    if (const std::optional<TaggedPrimitive> tagged = parsePrimitiveTag(object.tag())) {
      const glm::vec3 worldSize = object.transform().lossyScale();
      addShape(tagged->shape, matrixOf(object), worldSize, tagged->color, 0.0f, std::nullopt);
      if (footprint) {
        footprint->add(object.transform().position(),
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
      addShape(part.shape, base * part.transform, size, part.color, 0.0f, std::nullopt);
    }
    ++stats->figures;
  }

  void addTrack(uint64_t id, const std::vector<RailPoint>* path, const TrackPiece* piece,
                const RailLook& look, float ground, unsigned pathVersion) {
    TrackCache& cache = tracks[id];
    const bool changed =
        !cache.mesh || !(cache.look == look) || cache.ground != ground ||
        (piece && (!(cache.shape == piece->geometry().shape()) ||
                   !(cache.start == piece->geometry().start()))) ||
        (!piece && cache.pathVersion != pathVersion);
    if (changed) {
      if (cache.mesh) list.forget(*cache.mesh);
      const MeshData data = buildRailMesh(
          piece ? sampleRails(piece->geometry(), kRailSampleStep) : *path, look, ground);
      cache.mesh = std::make_unique<gl::GpuMesh>();
      cache.mesh->upload(data.vertices, data.indices);
      if (piece) {
        cache.shape = piece->geometry().shape();
        cache.start = piece->geometry().start();
      }
      cache.pathVersion = pathVersion;
      cache.look = look;
      cache.ground = ground;
    }
    cache.seen = true;
    list.add(*cache.mesh, Instance{});
    ++stats->trackPieces;
  }

  void addTracks(World& scene, float ground, SceneFootprint* footprint) {
    for (auto& [id, cache] : tracks) cache.seen = false;
    for (const TrackPiece* piece : scene.findObjectsOfType<TrackPiece>()) {
      const GameObject& object = piece->gameObject();
      const TrackRenderer* style = object.getComponent<TrackRenderer>();
      addTrack(object.id(), nullptr, piece, railLookOf(style), ground, 0);
      if (footprint) {
        for (const RailPoint& p : sampleRails(piece->geometry(), 3.0f)) footprint->add(p.position, 4.0f);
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
    for (auto it = tracks.begin(); it != tracks.end();) {
      if (it->second.seen) {
        ++it;
        continue;
      }
      if (it->second.mesh) list.forget(*it->second.mesh);
      it = tracks.erase(it);
    }
  }

  // The scene's things, and where they stand when the scenery must be made.
  void gather(World& scene, Pictures& pictures, const EnvironmentLook& look,
              SceneFootprint* footprint) {
    list.clear();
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

  void buildScenery(const EnvironmentLook& look, const SceneFootprint& footprint) {
    const MeshData ground = buildTerrain(look, footprint);
    terrain.upload(ground.vertices, ground.indices);
    const MeshData forest = buildTrees(look, footprint);
    trees.upload(forest.vertices, forest.indices);
    sceneryLook = look;
  }

  // ---------------------------------------------------------------- drawing

  void drawGroups(gl::Program& program, bool shadowPass) {
    for (const Group& group : list.groups()) {
      if (group.instances.empty() || (shadowPass && !group.castsShadow)) continue;
      if (group.twoSided) glDisable(GL_CULL_FACE);
      group.mesh->drawInstanced(instanceBuffer, group.offset,
                                static_cast<GLsizei>(group.instances.size()));
      if (group.twoSided) glEnable(GL_CULL_FACE);
      ++stats->drawCalls;
    }
    (void)program;
  }

  glm::mat4 shadowMatrixFor(const EnvironmentLook& look, const glm::vec3& eye,
                            const glm::vec3& forward) const {
    glm::vec3 flatForward{forward.x, 0.0f, forward.z};
    if (glm::length(flatForward) < 1e-3f) flatForward = {0.0f, 0.0f, 1.0f};
    glm::vec3 focus = eye + glm::normalize(flatForward) * kShadowReach * 0.6f;
    focus.y = look.terrainHeight;
    const glm::vec3 sun = toSun(look);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(focus + sun * 200.0f, focus, up);
    // Whole shadow-map texels: the shadows keep still while the camera moves.
    const float texel = 2.0f * kShadowReach / kShadowMapSize;
    glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(-snap, 0.0f)) * view;
    const glm::mat4 projection =
        glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 420.0f);
    return projection * view;
  }

  void drawShadowMap(const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    depth.use();
    depth.set("uViewProjection", lightViewProjection);
    drawGroups(depth, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  void drawSky(const EnvironmentLook& look, const glm::mat4& view, const glm::mat4& projection,
               float clock) {
    glm::mat4 rotation = view;
    rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    sky.use();
    sky.set("uInverseViewRotation", glm::inverse(projection * rotation));
    sky.set("uTop", look.skyTopColor);
    sky.set("uHorizon", look.skyHorizonColor);
    sky.set("uFogColor", look.fogColor);
    sky.set("uSunDirection", toSun(look));
    sky.set("uSunColor", look.sunColor);
    sky.set("uClock", clock);
    sky.set("uClouds", 0);
    clouds.bind(0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
  }

  void setLighting(const EnvironmentLook& look, const glm::vec3& eye, bool useShadows,
                   const glm::mat4& shadowMatrix, Pictures& pictures) {
    world.use();
    world.set("uSunDirection", toSun(look));
    world.set("uSunColor", look.sunColor);
    world.set("uSkyLight", look.skyLight);
    world.set("uGroundLight", look.groundLight);
    world.set("uFogColor", look.fogColor);
    world.set("uFog", glm::vec2(look.fogStart, std::max(look.fogEnd, look.fogStart + 1.0f)));
    world.set("uEye", eye);
    world.set("uPictures", 0);
    world.set("uShadowMap", 1);
    world.set("uShadows", useShadows ? 1 : 0);
    world.set("uShadowTexel", 1.0f / kShadowMapSize);
    // From world space to the shadow map's 0..1 texture and depth range.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    world.set("uShadowMatrix", toTexture * shadowMatrix);
    pictures.atlas().bind(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
  }
};

WorldRenderer::WorldRenderer() : impl_(std::make_unique<Impl>()) { impl_->stats = &stats_; }
WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::init(std::string& error) { return impl_->init(error); }

void WorldRenderer::setShadows(bool on) { impl_->shadows = on && impl_->shadowFramebuffer != 0; }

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
  view.projection =
      glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 170.0f)), aspect,
                       std::max(camera->nearClip, 0.01f),
                       std::max(camera->farClip, camera->nearClip + 1.0f));
  view.valid = true;
  if (covered) return view;

  const Environment* environment = scene.findObjectOfType<Environment>();
  const EnvironmentLook look = environment ? environment->look() : EnvironmentLook{};
  std::string key;
  const bool stale = r.sceneryIsStale(scene, look, key);
  SceneFootprint footprint;
  r.gather(scene, pictures, look, stale ? &footprint : nullptr);
  if (stale) {
    r.buildScenery(look, footprint);
    r.sceneryKey = key;
  }
  if (look.terrain) r.list.add(r.terrain, Instance{}, false);
  r.list.add(r.trees, Instance{});
  r.list.upload(r.instanceBuffer);

  const glm::mat4 lightMatrix = r.shadowMatrixFor(look, view.position, eye.forward());
  if (r.shadows) r.drawShadowMap(lightMatrix);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.x, viewport.y);
  glClear(GL_DEPTH_BUFFER_BIT);
  r.drawSky(look, view.view, view.projection, static_cast<float>(scene.time().unscaledTime()));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The mirror that turns the game's +z view into OpenGL's flips windings.
  glFrontFace(GL_CW);
  r.setLighting(look, view.position, r.shadows, lightMatrix, pictures);
  r.world.set("uViewProjection", view.projection * view.view);
  r.drawGroups(r.world, false);
  glDisable(GL_CULL_FACE);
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

  // The subject alone, in its own frame, turned to show its side and nose.
  r.list.clear();
  r.physics = nullptr;
  Stats ignored;
  Stats* kept = r.stats;
  r.stats = &ignored;
  std::vector<const GameObject*> parts{subject};
  for (size_t i = 0; i < parts.size(); ++i) {
    r.addShapesOf(*parts[i], pictures, nullptr);
    for (const GameObject* child : parts[i]->children()) parts.push_back(child);
  }
  r.stats = kept;
  const glm::mat4 toSubject = glm::inverse(subject->transform().localToWorld());
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
  for (const Group& group : r.list.groups()) {
    for (const Instance& instance : group.instances) {
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f};
        const glm::vec3 p = glm::vec3(toSubject * instance.model * glm::vec4(c, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
    }
  }
  if (low.x > high.x) return nullptr;
  const glm::vec3 middle = (low + high) * 0.5f;
  const float radius = glm::length(high - low) * 0.5f;
  const glm::vec3 eyeLocal = middle + glm::normalize(glm::vec3(1.1f, 0.75f, 1.5f)) * radius * 2.6f;
  const glm::mat4 fromSubject = subject->transform().localToWorld();
  const glm::vec3 eye = glm::vec3(fromSubject * glm::vec4(eyeLocal, 1.0f));
  const glm::vec3 target = glm::vec3(fromSubject * glm::vec4(middle, 1.0f));
  const glm::mat4 view = viewOf(eye, lookRotation(target - eye, axis::up));
  const glm::mat4 projection = glm::perspective(glm::radians(24.0f),
                                                static_cast<float>(kPhotoWidth) / kPhotoHeight,
                                                0.1f, radius * 8.0f + 10.0f);
  r.list.upload(r.instanceBuffer);

  photo.target->bind();
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  EnvironmentLook studio;
  studio.fogStart = 1000.0f;
  studio.fogEnd = 2000.0f;
  r.setLighting(studio, eye, false, glm::mat4(1.0f), pictures);
  r.world.set("uViewProjection", projection * view);
  r.drawGroups(r.world, false);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.list.clear();
  return &photo.target->color();
}

}  // namespace cc
