#include "app/window/render/WorldRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/FrameSight.h"
#include "app/window/render/LitPass.h"
#include "app/window/render/Models.h"
#include "app/window/render/Scenery.h"
#include "app/window/render/SceneryLayer.h"
#include "app/window/render/ShadowPass.h"
#include "app/window/render/ShapeGatherer.h"
#include "app/window/render/SkyPainter.h"
#include "app/window/render/StaticSelection.h"
#include "app/window/render/TrackRails.h"
#include "app/window/ui/Pictures.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

constexpr int kPhotoWidth = 256;
constexpr int kPhotoHeight = 192;
// Screen pixels per metre at a metre's distance in a 720-pixel-high window
// with a 60 degree field of view: where the static geometry's detail
// reaches hold as they are.
constexpr float kReferencePixelsPerMetre = 623.5f;

struct Photo {
  uint64_t objectId = 0;
  std::unique_ptr<gl::RenderTarget> target;
};

bool isScreenWidget(const GameObject& object) {
  return object.getComponent<UIRect>() != nullptr;
}

}  // namespace

// The passes and what they keep from frame to frame; WorldRenderer runs them
// in order.
struct WorldRenderer::Impl {
  LitPass lit;
  ShadowPass shadowPass;
  SkyPainter sky;
  bool shadows = true;

  SceneryLayer scenery;
  TrackRails tracks;
  ShapeGatherer shapes;
  std::map<std::string, Photo, std::less<>> photos;

  // This frame: what it can see, and what of the static geometry the camera
  // and the sun see.
  Sight sight;
  StaticSelection trackSight;
  StaticSelection scenerySight;
  Stats* stats = nullptr;

  bool init(std::string& error) {
    if (!lit.init(error) || !shadowPass.init(error) || !sky.init(error)) return false;
    shapes.init();
    sky.makeClouds();
    // Without shadow maps the world is still drawn, only flatter.
    if (!shadowPass.createMaps()) shadows = false;
    return true;
  }

  void clearFrame() {
    shapes.clear();
    trackSight.clear();
    scenerySight.clear();
  }

  // The scene's things, and where they stand when the scenery must be made.
  void gather(World& scene, Pictures& pictures, const EnvironmentLook& look, SceneSurvey* survey) {
    clearFrame();
    shapes.beginFrame(scene);
    for (const GameObject* object : scene.objects()) {
      if (!object->activeInHierarchy() || isScreenWidget(*object)) continue;
      shapes.addShapesOf(*object, pictures, survey, sight, *stats);
    }
    SceneFootprint* footprint = survey ? &survey->footprint : nullptr;
    tracks.gather(scene, look.terrainHeight, footprint, *stats);
    selectSeen(tracks.geometry(), sight, trackSight);
    shapes.addFigures(scene, footprint, sight, *stats);
    shapes.endFrame();
  }

  const ShadowMap& drawShadows(const glm::mat4& lightViewProjection) {
    return shadowPass.draw(lightViewProjection, shapes.stillShapes(), shapes.moving(),
                           {{tracks.geometry(), trackSight}, {scenery.geometry(), scenerySight}},
                           *stats);
  }

  void drawLit(const EnvironmentLook& look, const glm::vec3& eye, const ShadowMap* shadowMap,
               const glm::mat4& shadowMatrix, const glm::mat4& viewProjection, Pictures& pictures,
               Stats& counted) {
    lit.draw({look, eye, shadowMap, shadowMatrix, shadowPass.normalOffset(), viewProjection},
             {shapes.litPlain(), shapes.litPictured(), scenery.geometry(), scenerySight,
              tracks.geometry(), trackSight},
             pictures, counted);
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
  impl_->shadows = on && impl_->shadowPass.available();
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
  const glm::mat4 lightMatrix = r.shadowPass.chooseView(look, view.position, eye.forward());
  r.sight.camera = Frustum(view.projection * view.view);
  r.sight.sun = Frustum(lightMatrix);
  r.sight.eye = view.position;
  r.sight.pixelsPerMetre = static_cast<float>(viewport.y) * 0.5f * view.projection[1][1];
  r.sight.detailScale = std::max(r.sight.pixelsPerMetre / kReferencePixelsPerMetre, 0.25f);
  r.sight.castShadows = r.shadows;
  r.sight.fogEnd = std::max(look.fogEnd, look.fogStart + 1.0f);

  const Landscape land =
      environment ? Landscape::parse(environment->gameObject().tag()) : Landscape{};
  std::string key;
  const bool stale = r.scenery.isStale(scene, look, land, key);
  SceneSurvey survey;
  r.gather(scene, pictures, look, stale ? &survey : nullptr);
  if (stale) {
    survey.footprint.prepare();
    r.scenery.build(look, land, survey);
    r.scenery.remember(key);
  }
  selectSeen(r.scenery.geometry(), r.sight, r.scenerySight);
  const ShadowMap* shadowMap = r.shadows ? &r.drawShadows(lightMatrix) : nullptr;
  handOver();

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
  r.drawLit(look, view.position, shadowMap, lightMatrix, view.projection * view.view, pictures,
            stats_);
  glDisable(GL_CULL_FACE);
  // The sky only where nothing else was drawn.
  r.sky.draw(look, view.view, view.projection, static_cast<float>(scene.time().unscaledTime()));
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
  r.shapes.forgetPoses();
  Stats ignored;
  const glm::mat4 toSubject = glm::inverse(subject->transform().localToWorld());
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
  std::vector<const GameObject*> parts{subject};
  for (size_t i = 0; i < parts.size(); ++i) {
    const GameObject& part = *parts[i];
    r.shapes.addShapesOf(part, pictures, nullptr, r.sight, ignored);
    const Model* model = r.shapes.modelOf(part);
    if (model || !part.getComponents<ShapeRenderer>().empty() ||
        part.tag().starts_with("Primitive:")) {
      // A model's own box, else the unit box the primitives fill.
      const glm::vec3 from = model ? model->low : glm::vec3(-0.5f);
      const glm::vec3 to = model ? model->high : glm::vec3(0.5f);
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c{(corner & 1) ? to.x : from.x, (corner & 2) ? to.y : from.y,
                          (corner & 4) ? to.z : from.z};
        const glm::vec3 p =
            glm::vec3(toSubject * part.transform().localToWorld() * glm::vec4(c, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
    }
    for (const GameObject* child : part.children()) parts.push_back(child);
  }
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
  r.drawLit(studio, eye, nullptr, glm::mat4(1.0f), projection * view, pictures, ignored);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.clearFrame();
  return &photo.target->color();
}

}  // namespace cc
