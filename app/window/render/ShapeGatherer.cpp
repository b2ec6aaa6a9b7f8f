/*
 * Sorts what a scene shows into lists for drawing: lit batches with and without pictures, still
 * shapes and moving casters for the shadows, and, when a survey is asked for, the pieces to be
 * baked with the ground. Objects come through addShapesOf() and figures through addFigures(), and
 * both end in addShape(), which tests the camera's and the sun's view separately. A frame is
 * bracketed by beginFrame(), which also prepares the poses, and endFrame(), which drops the memory
 * of objects not met in between. clear() empties the lists but keeps that memory.
 */
#include "app/window/render/ShapeGatherer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/Figures.h"
#include "app/window/render/FrameSight.h"
#include "app/window/render/RenderStats.h"
#include "app/window/render/Scenery.h"
#include "app/window/render/SceneryLayer.h"
#include "app/window/ui/Pictures.h"
#include "platform/core/Animator.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/track/RailCart.h"

namespace cc {

namespace {

// Things that have kept still this long count as scenery for the shadows:
// they are drawn into the sun's view once and kept there.
constexpr int kStillFrames = 30;
// Specks (eyes, hands) cast no shadow worth drawing.
constexpr float kSmallestCaster = 0.15f;

// As much roundness as the thing shows on the screen.
int detailFor(const Sight& sight, const glm::vec3& center, float radius) {
  // A thing 13 pixels across is coarse, one of 40 medium and one of 60 fine.
  const float pixels = sight.pixelsAcross(center, radius);
  if (pixels < 14.0f) return kCoarse;
  return pixels < 60.0f ? kMedium : kFine;
}

// Whether the figure sits in a car: the passenger's controller says it has
// entered, or a car on the rails carries it.
bool isSeated(const GameObject& object) {
  for (const GameObject* level = &object; level; level = level->parent()) {
    // The nearest level with this component decides, even if it says no or lacks the field; a cart
    // further up is then not asked.
    if (const Component* passenger = level->componentByClass("Characters")) {
      const FieldInfo* entered = passenger->classInfo().field("isEntered");
      return entered && entered->get(passenger).boolValue;
    }
    // A cart counts only above the figure, not on the figure itself.
    if (level != &object && level->getComponent<RailCart>()) return true;
  }
  return false;
}

}  // namespace

void ShapeGatherer::clear() {
  litPlain_.clear();
  litPictured_.clear();
  stillShapes_.clear();
  moving_.clear();
}

void ShapeGatherer::beginFrame(World& scene) {
  for (auto& [id, known] : stillness_) known.seen = false;
  for (auto& [id, known] : knownModels_) known.seen = false;
  poses_.prepare(scene);
}

void ShapeGatherer::endFrame() {
  // An object that is not asked about for one frame loses its count and starts again from zero, as
  // happens to all of them while shadows are off.
  std::erase_if(stillness_, [](const auto& entry) { return !entry.second.seen; });
  std::erase_if(knownModels_, [](const auto& entry) { return !entry.second.seen; });
}

// Whether the object has stood where it is for a while.
bool ShapeGatherer::isStill(const GameObject& object, const glm::mat4& matrix) {
  const auto [entry, isNew] = stillness_.try_emplace(object.id());
  Stillness& known = entry->second;
  // The matrices must match exactly. The first sight counts as 0, so an object is still from its
  // 31st frame in one place; asking twice in a frame would count twice.
  if (!isNew && known.matrix == matrix) {
    ++known.frames;
  } else {
    known.matrix = matrix;
    known.frames = 0;
  }
  known.seen = true;
  return known.frames >= kStillFrames;
}

void ShapeGatherer::addShape(PrimitiveShape shape, const glm::mat4& model, const glm::vec3& size,
                             const glm::vec3& color, float emission,
                             const std::optional<glm::vec4>& picture, bool still,
                             const Sight& sight, RenderStats& stats, bool castsShadow) {
  const glm::vec3 center{model[3]};
  // Half the diagonal of a unit cube put through the model matrix: sides of 3, 4 and 12 give 0.5 *
  // 13 = 6.5. Rotation does not change it, as only the lengths of the axes go in.
  const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                        glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                        glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
  // Less than a pixel across: not drawn at all.
  if (sight.camera.sees(center, radius) && sight.pixelsAcross(center, radius) >= 1.0f) {
    const MeshData& mesh = meshes_.meshFor(shape, size, detailFor(sight, center, radius));
    const float glow = std::clamp(emission, 0.0f, 1.0f);
    if (picture) {
      litPictured_.add(mesh, model, color, glow, *picture);
    } else {
      litPlain_.add(mesh, model, color, glow, glm::vec4(0.0f));
    }
    ++stats.instances;
  }
  // Apart from the test above on purpose: a thing behind the camera can still throw its shadow
  // into view.
  if (!castsShadow || shape == PrimitiveShape::Plane || !sight.castShadows ||
      radius <= kSmallestCaster || !sight.sun.sees(center, radius)) {
    return;
  }
  // Coarse at any distance, so that coming closer does not swap the mesh, whose address is part of
  // the still shadows' signature.
  const MeshData& coarse = meshes_.meshFor(shape, size, kCoarse);
  if (still) {
    // Only the mesh's address is kept, so the mesh must stay where it is until the shadows are
    // drawn.
    stillShapes_.push_back({&coarse, model});
  } else {
    moving_.add(coarse, model, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
  }
}

const ShapeGatherer::KnownModel* ShapeGatherer::knownModelOf(const GameObject& object) {
  const std::string& tag = object.tag();
  if (!tag.starts_with("Model:") && !tag.starts_with("Scenery:")) return nullptr;
  KnownModel& known = knownModels_[object.id()];
  // A tag is parsed once and again only when it changes; a failed parse is remembered too, and
  // answers null without another try.
  if (!known.read || known.tag != tag) {
    known.tag = tag;
    known.parsed = parseModelTag(tag);
    // The tag can be good and the model still not found. The entry is returned all the same, and
    // addModel() stops at the null model.
    known.model = known.parsed ? models_.find(*known.parsed) : nullptr;
    known.read = true;
  }
  known.seen = true;
  return known.parsed ? &known : nullptr;
}

const Model* ShapeGatherer::modelOf(const GameObject& object) {
  const KnownModel* known = knownModelOf(object);
  return known ? known->model : nullptr;
}

void ShapeGatherer::addModel(const ModelTag& tag, const Model* model, const glm::mat4& placed,
                             bool still, SceneSurvey* survey, const Sight& sight,
                             RenderStats& stats) {
  if (!model) return;
  const glm::vec3 middle = glm::vec3(placed * glm::vec4((model->low + model->high) * 0.5f, 1.0f));
  const glm::vec3 corner = glm::vec3(placed * glm::vec4(model->high, 1.0f));
  // From the middle of the box to its high corner, both already placed, so turning and even
  // scaling are accounted for.
  const float radius = glm::length(corner - middle);
  if (survey) {
    // The zero w keeps the position out, leaving the box's size as turned and scaled. An unturned
    // box 6 by 4 gives 3 across, and 4 with the margin of a model that is not rooted.
    const glm::vec3 extent = glm::vec3(placed * glm::vec4(model->high - model->low, 0.0f));
    const float across = 0.5f * std::max(std::abs(extent.x), std::abs(extent.z));
    survey->footprint.add(middle, across + (model->rooted ? 0.0f : 1.0f), !model->rooted);
    if (tag.still)
      survey->baked.push_back(
          {&model->fine, &model->coarse, placed, glm::vec3(1.0f), model->rooted});
  }
  const bool seen = sight.camera.sees(middle, radius) && sight.pixelsAcross(middle, radius) >= 1.0f;
  // Glass and flames glow, which the still scenery cannot: they are drawn
  // each frame, of still things too.
  if (seen && !model->glowing.empty()) {
    litPlain_.add(model->glowing, placed, glm::vec3(1.0f), 1.0f, glm::vec4(0.0f));
  }
  // The body of a still model is baked from the survey with the ground, shadow included, so adding
  // it here would draw it twice.
  if (tag.still) return;
  if (seen) {
    litPlain_.add(sight.showsInFull(middle, radius) ? model->fine : model->coarse, placed,
                  glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
    ++stats.instances;
  }
  if (!sight.castShadows || !sight.sun.sees(middle, radius)) return;
  if (still) {
    stillShapes_.push_back({&model->coarse, placed});
  } else {
    moving_.add(model->coarse, placed, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
  }
}

void ShapeGatherer::addShapesOf(const GameObject& object, Pictures& pictures, SceneSurvey* survey,
                                const Sight& sight, RenderStats& stats) {
  const KnownModel* known = knownModelOf(object);
  const bool stillScenery = isStillSceneryTag(object.tag());
  const bool drawn = !object.getComponents<ShapeRenderer>().empty() ||
                     object.tag().starts_with("Primitive:") || known;
  if (!drawn) return;
  // Still models are made with the ground; only what glows of them is drawn
  // every frame.
  if (!survey && known && known->parsed->still && object.getComponents<ShapeRenderer>().empty() &&
      (!known->model || known->model->glowing.empty())) {
    return;
  }
  const glm::mat4 placed = poses_.matrixOf(object);
  // Stillness is only counted while shadows are drawn, since nothing else uses it.
  const bool still = sight.castShadows && isStill(object, placed);
  SceneFootprint* footprint = survey ? &survey->footprint : nullptr;
  if (known) addModel(*known->parsed, known->model, placed, still, survey, sight, stats);
  for (const ShapeRenderer* shape : object.getComponents<ShapeRenderer>()) {
    if (!shape->enabled()) continue;
    // Read from the right: the shape is scaled, then moved, then placed with its object. The
    // offset is therefore not stretched by the shape's own size.
    const glm::mat4 model = placed * glm::translate(glm::mat4(1.0f), shape->offset) *
                            glm::scale(glm::mat4(1.0f), shape->size);
    const glm::vec3 worldSize = shape->size * object.transform().lossyScale();
    if (footprint) {
      const glm::vec3 extent = glm::abs(worldSize) * 0.5f;
      // Half the wider side plus 1: a shape 6 by 2 on the ground claims a radius of 4. Rotation is
      // left out.
      footprint->add(glm::vec3(model[3]), std::max(extent.x, extent.z) + 1.0f);
    }
    // What glows is drawn each frame; the rest of still scenery once.
    if (stillScenery && shape->emission <= 0.0f && shape->picture.empty()) {
      if (survey) {
        // The piece points at meshes held by meshes_, which must outlive the survey and the
        // scenery made from it.
        survey->baked.push_back({&meshes_.meshFor(shape->shape(), worldSize, kFine),
                                 &meshes_.meshFor(shape->shape(), worldSize, kCoarse), model,
                                 shape->color, false});
      }
      // Without a survey too: the shape is then already in the static geometry.
      continue;
    }
    std::optional<glm::vec4> picture;
    if (!shape->picture.empty()) picture = pictures.iconRect(shape->picture);
    addShape(shape->shape(), model, worldSize, shape->color, shape->emission, picture, still, sight,
             stats);
  }
  // Comes on top of any shape renderers of the same object, and takes its size from the object's
  // scale alone.
  if (const std::optional<TaggedPrimitive> tagged = parsePrimitiveTag(object.tag())) {
    const glm::vec3 worldSize = object.transform().lossyScale();
    addShape(tagged->shape, placed, worldSize, tagged->color, 0.0f, std::nullopt, still, sight,
             stats);
    if (footprint) {
      footprint->add(glm::vec3(placed[3]),
                     std::max(std::abs(worldSize.x), std::abs(worldSize.z)) * 0.5f + 1.0f);
    }
  }
}

void ShapeGatherer::addFigure(const Animator& animator, double clock, const Sight& sight,
                              RenderStats& stats) {
  const GameObject& object = animator.gameObject();
  FigureMemory& memory = figures_[object.id()];
  // The clock restarts only on a change of state, so stateSeconds runs on through the frames of
  // one state.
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
  // Made from the id and the length of the name, so a figure keeps its look from frame to frame
  // without storing it.
  pose.look = figureLookFor(object.id() * 31 + object.name().size());
  const glm::mat4 base = poses_.matrixOf(object);
  for (const FigurePart& part : poseFigure(pose)) {
    // The part's scale is in its matrix, so the lengths of the axes give the size to pick a mesh
    // by.
    const glm::vec3 size{glm::length(glm::vec3(part.transform[0])),
                         glm::length(glm::vec3(part.transform[1])),
                         glm::length(glm::vec3(part.transform[2]))};
    // Figures go in as moving even when they stand, because their pose follows the clock.
    addShape(part.shape, base * part.transform, size, part.color, 0.0f, std::nullopt, false, sight,
             stats, part.castsShadow);
  }
  ++stats.figures;
}

void ShapeGatherer::addFigures(World& scene, SceneFootprint* footprint, const Sight& sight,
                               RenderStats& stats) {
  // Figures have their own mark and sweep, complete within this call, so beginFrame() and
  // endFrame() do not touch their memory.
  for (auto& [id, memory] : figures_) memory.seen = false;
  const double clock = scene.time().time();
  for (const Animator* animator : scene.findObjectsOfType<Animator>()) {
    addFigure(*animator, clock, sight, stats);
    if (footprint) footprint->add(animator->transform().position(), 1.0f);
  }
  std::erase_if(figures_, [](const auto& entry) { return !entry.second.seen; });
}

}  // namespace cc
