#include "app/window/render/WorldRenderer.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/FrameSight.h"
#include "app/window/render/LitPass.h"
#include "app/window/render/Models.h"
#include "app/window/render/ParticlePass.h"
#include "app/window/render/Rehearsal.h"
#include "app/window/render/Scenery.h"
#include "app/window/render/SceneryLayer.h"
#include "app/window/render/ShadowPass.h"
#include "app/window/render/ShapeGatherer.h"
#include "app/window/render/SkyPainter.h"
#include "app/window/render/StaticSelection.h"
#include "app/window/render/TrackRails.h"
#include "app/window/ui/Pictures.h"
#include "app/window/ui/Workers.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

constexpr int kPhotoWidth = 256;
constexpr int kPhotoHeight = 192;
// About a second at sixty frames a second.
constexpr int kFramesBeforeRehearsal = 60;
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

// The depth test and culling the lit pass draws with; the rehearsal sets the
// same, so that the driver prepares the shaders the level will need. The
// mirror that turns the game's +z view into OpenGL's flips windings.
void useLitPassState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
}

}  // namespace

// The passes and what they keep from frame to frame; WorldRenderer runs them
// in order.
struct WorldRenderer::Impl {
  LitPass lit;
  ShadowPass shadowPass;
  SkyPainter sky;
  ParticlePass particles;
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

  // A new scene's scenery and rails being made on the workers, while the
  // window shows the frame before it again.
  struct Preparation {
    EnvironmentLook look;
    Landscape land;
    std::string key;
    SceneSurvey survey;
    std::optional<TrackRails::Plan> rails;
    StaticGeometry::Packed madeScenery;
    StaticGeometry::Packed madeRails;
    std::shared_future<void> done;

    bool ready() const {
      return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
  };
  std::shared_ptr<Preparation> preparation;
  WorldRenderer::Outcome outcome = WorldRenderer::Outcome::NoWorld;

  // The world's shaders drawn once out of sight before a level needs them.
  Rehearsal rehearsal;
  bool rehearsing = false;
  int framesDrawn = 0;

  bool init(std::string& error, Workers* workers) {
    if (!lit.init(error) || !shadowPass.init(error) || !sky.init(error) || !particles.init(error)) {
      return false;
    }
    tracks.useWorkers(workers);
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
  // The rails are made again here when they changed, unless `railsLater`.
  void gather(World& scene, Pictures& pictures, const EnvironmentLook& look, SceneSurvey* survey,
              bool railsLater = false) {
    clearFrame();
    shapes.beginFrame(scene);
    for (const GameObject* object : scene.objects()) {
      if (!object->activeInHierarchy() || isScreenWidget(*object)) continue;
      shapes.addShapesOf(*object, pictures, survey, sight, *stats);
    }
    SceneFootprint* footprint = survey ? &survey->footprint : nullptr;
    tracks.gather(scene, look.terrainHeight, footprint, *stats);
    if (tracks.stale() && !railsLater) tracks.rebuild();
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

  // The scenery (and the rails, when they changed) made on the workers, side
  // by side. What they read is the preparation's own, or stays as it is
  // until it is done: the frames meanwhile gather nothing.
  void prepareInBackground(Workers& workers, const EnvironmentLook& look, const Landscape& land,
                           SceneSurvey survey, std::string key) {
    auto job = std::make_shared<Preparation>();
    job->look = look;
    job->land = land;
    job->key = std::move(key);
    job->survey = std::move(survey);
    if (tracks.stale()) job->rails = tracks.plan();
    Workers* helpers = &workers;
    job->done = workers.split(2, [job, helpers](int part) {
      if (part == 0) {
        job->survey.footprint.prepare();
        job->madeScenery = SceneryLayer::make(job->look, job->land, job->survey);
      } else if (job->rails) {
        job->madeRails = TrackRails::make(*job->rails, helpers);
      }
    });
    preparation = std::move(job);
  }

  // A finished preparation sent to the GPU and shown from this frame on.
  void adoptPreparation() {
    Preparation& done = *preparation;
    scenery.adopt(std::move(done.madeScenery), done.look, done.land);
    scenery.remember(done.key);
    if (done.rails) tracks.adopt(std::move(done.madeRails));
    preparation.reset();
  }

  // What a preparation under way reads must outlive it.
  void waitForPreparation() {
    if (preparation) preparation->done.wait();
  }

  // A frame that draws anything else first takes the preparation in: what
  // it reads (the scene's shapes, the models) is then the frame's again.
  void finishPreparation(Workers& workers) {
    if (!preparation) return;
    workers.helpUntil(preparation->done);
    adoptPreparation();
  }

  // The frame shows no world: one step of the rehearsal, in a corner of the
  // frame that the screen over it hides, or in a photograph's target. Not
  // in the game's first second, while its first screens are still being
  // made.
  void rehearseStep(const glm::ivec2& viewport, Pictures& pictures) {
    if (!rehearsing || rehearsal.finished() || framesDrawn < kFramesBeforeRehearsal) return;
    const Rehearsal::Step step = rehearsal.take();
    Rehearsal::StandIn& s = rehearsal.standIn();
    Stats ignored;
    // The stand-in's shadows are drawn in full once, then only what moves.
    const glm::mat4 light = shadowPass.chooseView(s.look, s.eye, -s.eye);
    const ShadowMap* map =
        shadows ? &shadowPass.draw(light, s.still, s.plain, {{s.geometry, s.seen}}, ignored)
                : nullptr;
    if (step != Rehearsal::Step::Shadows) {
      rehearseDrawing(step, map, light, pictures, ignored);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, viewport.x, viewport.y);
    }
    if (rehearsal.finished()) {
      // What the still shadows were drawn from is let go.
      shadowPass.forgetStill();
      rehearsal.finish();
    }
  }

  void rehearseDrawing(Rehearsal::Step step, const ShadowMap* map, const glm::mat4& light,
                       Pictures& pictures, Stats& ignored) {
    Rehearsal::StandIn& s = rehearsal.standIn();
    if (step == Rehearsal::Step::Photo) {
      s.photo.bind();
      glClear(GL_DEPTH_BUFFER_BIT);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, 1, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    useLitPassState();
    rehearseLit(step, map, light, pictures, ignored);
    glDisable(GL_CULL_FACE);
    if (step == Rehearsal::Step::Sky || step == Rehearsal::Step::StarrySky) {
      sky.draw(step == Rehearsal::Step::Sky ? s.look : s.night, s.view, s.projection, 0.0f);
    }
    glDisable(GL_DEPTH_TEST);
  }

  // The lit pass over the part of the stand-in that the step is for.
  void rehearseLit(Rehearsal::Step step, const ShadowMap* map, const glm::mat4& light,
                   Pictures& pictures, Stats& ignored) {
    using Step = Rehearsal::Step;
    Rehearsal::StandIn& s = rehearsal.standIn();
    const bool photo = step == Step::Photo;
    const Batch& plain = step == Step::Plain || photo ? s.plain : s.nothing;
    const Batch& pictured = step == Step::Pictured || photo ? s.pictured : s.nothing;
    const StaticSelection& ground = step == Step::Ground ? s.seen : s.unseen;
    const StaticSelection& rails = step == Step::Rails ? s.seen : s.unseen;
    if (photo) {
      EnvironmentLook studio;
      studio.fogStart = 1000.0f;
      studio.fogEnd = 2000.0f;
      lit.draw({studio, s.eye, nullptr, glm::mat4(1.0f), 0.0f, s.projection * s.view},
               {plain, pictured, s.geometry, ground, s.geometry, rails}, pictures, ignored);
      return;
    }
    lit.draw({s.look, s.eye, map, light, shadowPass.normalOffset(), s.projection * s.view},
             {plain, pictured, s.geometry, ground, s.geometry, rails}, pictures, ignored);
  }
};

WorldRenderer::WorldRenderer() : impl_(std::make_unique<Impl>()) {
  impl_->stats = &stats_;
}
WorldRenderer::~WorldRenderer() {
  impl_->waitForPreparation();
}

bool WorldRenderer::init(std::string& error, Workers* workers) {
  workers_ = workers;
  return impl_->init(error, workers);
}

WorldRenderer::Outcome WorldRenderer::outcome() const {
  return impl_->outcome;
}

void WorldRenderer::rehearseShaders(bool on) {
  impl_->rehearsing = on;
}

void WorldRenderer::setShadows(bool on) {
  impl_->shadows = on && impl_->shadowPass.available();
}

const Camera* viewingCamera(World& scene) {
  const Camera* camera = nullptr;
  for (const Camera* candidate : scene.findObjectsOfType<Camera>()) {
    if (!camera || candidate->depth >= camera->depth) camera = candidate;
  }
  return camera;
}

CameraView cameraViewOf(World& scene, const glm::ivec2& viewport) {
  CameraView view;
  const Camera* camera = viewingCamera(scene);
  if (!camera || viewport.x <= 0 || viewport.y <= 0) return view;
  const Transform& eye = camera->transform();
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
  view.position = eye.position();
  view.view = viewOf(view.position, eye.rotation());
  view.projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 170.0f)),
                                     aspect, std::max(camera->nearClip, 0.01f),
                                     std::max(camera->farClip, camera->nearClip + 1.0f));
  view.valid = true;
  return view;
}

CameraView WorldRenderer::draw(World& scene, const glm::ivec2& viewport, Pictures& pictures,
                               bool covered, bool mayHold) {
  Impl& r = *impl_;
  stats_ = {};
  r.outcome = Outcome::NoWorld;
  const Camera* camera = viewingCamera(scene);
  CameraView view = cameraViewOf(scene, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.x, viewport.y);
  ++r.framesDrawn;
  if (r.preparation && (!camera || covered || !mayHold)) r.finishPreparation(*workers_);
  if (!camera || viewport.x <= 0 || viewport.y <= 0) {
    // Rehearsed first: the backdrop covers what the rehearsal drew.
    if (viewport.x > 0 && viewport.y > 0) r.rehearseStep(viewport, pictures);
    glClearColor(0.05f, 0.06f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return view;
  }
  if (covered) {
    r.rehearseStep(viewport, pictures);
    return view;
  }
  if (r.preparation) {
    // Held until it is done; sending it to the GPU is a frame's work of its
    // own.
    if (r.preparation->ready()) r.adoptPreparation();
    r.outcome = Outcome::Held;
    return view;
  }

  const Environment* environment = scene.findObjectOfType<Environment>();
  const EnvironmentLook look = environment ? environment->look() : EnvironmentLook{};
  const glm::mat4 lightMatrix =
      r.shadowPass.chooseView(look, view.position, camera->transform().forward());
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
  // A new scene's first frame would make all of its scenery and rails at
  // once: made on the workers instead while the frame before stays.
  const bool inBackground = stale && mayHold && workers_;
  SceneSurvey survey;
  r.gather(scene, pictures, look, stale ? &survey : nullptr, inBackground);
  if (stale) {
    if (inBackground) {
      r.prepareInBackground(*workers_, look, land, std::move(survey), std::move(key));
      r.outcome = Outcome::Held;
      return view;
    }
    survey.footprint.prepare();
    r.scenery.build(look, land, survey);
    r.scenery.remember(key);
  }
  r.outcome = Outcome::Drawn;
  selectSeen(r.scenery.geometry(), r.sight, r.scenerySight);
  const ShadowMap* shadowMap = r.shadows ? &r.drawShadows(lightMatrix) : nullptr;
  handOver();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.x, viewport.y);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  useLitPassState();
  r.drawLit(look, view.position, shadowMap, lightMatrix, view.projection * view.view, pictures,
            stats_);
  glDisable(GL_CULL_FACE);
  // The sky only where nothing else was drawn.
  r.sky.draw(look, view.view, view.projection, static_cast<float>(scene.time().unscaledTime()));
  // Over the sky too: sparks fly against it.
  r.particles.draw(scene, view.projection * view.view, view.position,
                   camera->transform().rotation(), stats_);
  return view;
}

const gl::Texture* WorldRenderer::photograph(World& scene, std::string_view subjectName,
                                             Pictures& pictures) {
  Impl& r = *impl_;
  if (r.preparation) r.finishPreparation(*workers_);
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
