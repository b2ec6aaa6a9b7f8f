/*
 * Turns object tags into models and keeps each model once it is made. A tag is parsed into a name
 * and variant, and ModelLibrary::find looks those up or offers them to the makers in turn. A new
 * model is then measured, shaded and, if it is rooted, given a distant blob. That order matters,
 * as each step uses what the one before it left.
 */
#include "app/window/render/Models.h"

#include <charconv>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/ModelKit.h"

namespace cc {

namespace {

constexpr std::string_view kMoving = "Model:";
constexpr std::string_view kStill = "Scenery:";

void boundsOf(Model& model) {
  if (model.fine.vertices.empty()) return;
  // Starts from a real corner rather than zero, so the box does not stretch to the origin.
  model.low = model.high = model.fine.vertices.front().position;
  for (const MeshData* mesh : {&model.fine, &model.glowing}) {
    for (const MeshVertex& v : mesh->vertices) {
      model.low = glm::min(model.low, v.position);
      model.high = glm::max(model.high, v.position);
    }
  }
}

// A few faces round the upper part of a model, in the mean colour of it.
MeshData distantBlob(const Model& model) {
  glm::vec3 sum{0.0f};
  float count = 0.0f;
  // Leaves out the lowest 15 percent. For a model from y 0 to 4 the blob spans 0.6 to 4, centred
  // at 2.3.
  const float from = model.low.y + 0.15f * (model.high.y - model.low.y);
  for (const MeshVertex& v : model.fine.vertices) {
    if (v.position.y < from) continue;
    sum += v.color;
    count += 1.0f;
  }
  MeshData blob;
  // Glowing parts count towards the height but not here, so every fine corner may lie below the
  // cut.
  if (count == 0.0f) return blob;
  const glm::vec3 middle{(model.low.x + model.high.x) * 0.5f, (from + model.high.y) * 0.5f,
                         (model.low.z + model.high.z) * 0.5f};
  const glm::vec3 size{model.high.x - model.low.x, model.high.y - from, model.high.z - model.low.z};
  static const MeshData unit = makeSphere(3, 6);
  blob.append(unit, glm::translate(glm::mat4(1.0f), middle) * glm::scale(glm::mat4(1.0f), size),
              sum / count);
  return blob;
}

}  // namespace

std::optional<ModelTag> parseModelTag(std::string_view tag) {
  ModelTag parsed;
  if (tag.starts_with(kMoving)) {
    tag.remove_prefix(kMoving.size());
  } else if (tag.starts_with(kStill)) {
    tag.remove_prefix(kStill.size());
    parsed.still = true;
  } else {
    return std::nullopt;
  }
  const size_t colon = tag.find(':');
  parsed.name = std::string(tag.substr(0, colon));
  if (colon != std::string_view::npos) {
    const std::string_view number = tag.substr(colon + 1);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), parsed.variant);
    // The whole rest must be a number: "Model:tree:2" passes, while "Model:tree:", "Model:tree:2x"
    // and "Model:tree:-1" are refused.
    if (error != std::errc() || end != number.data() + number.size() || parsed.variant < 0) {
      return std::nullopt;
    }
  }
  if (parsed.name.empty()) return std::nullopt;
  return parsed;
}

bool isStillSceneryTag(std::string_view tag) {
  return tag == "Scenery";
}

const Model* ModelLibrary::find(const ModelTag& tag) {
  // `still` is not part of the key, so a moving and a still object share one model.
  const auto key = std::make_pair(tag.name, tag.variant);
  auto found = made_.find(key);
  if (found != made_.end()) return found->second.get();
  auto model = std::make_unique<Model>();
  // Glow is kept only from the fine build; the coarse one's goes here and is dropped.
  MeshData ignoredGlow;
  ModelKit fine(model->fine, false);
  ModelKit coarse(model->coarse, true);
  ModelKit glow(model->glowing, false);
  ModelKit coarseGlow(ignoredGlow, true);
  const auto build = [&](auto maker) {
    return maker(tag.name, tag.variant, fine, glow) &&
           maker(tag.name, tag.variant, coarse, coarseGlow);
  };
  // The makers share the same kits, so one that returns false must have added nothing, or its
  // shapes would stay in the next one's model.
  const bool known = build(buildCarModel) || build(buildPropModel) || build(buildWorkshopModel);
  if (!known) {
    // The failure is remembered too, so an unknown name does not run the makers again.
    made_[key] = nullptr;
    return nullptr;
  }
  boundsOf(*model);
  // Where a model meets the ground (or its wheels the rails) the sky's light
  // reaches less: its feet and undersides are a shade darker.
  for (MeshData* mesh : {&model->fine, &model->coarse}) {
    shadeTowardsGround(*mesh, model->low.y, 1.0f, 0.3f);
  }
  model->rooted =
      tag.name == "tree" || tag.name == "pine" || tag.name == "rock" || tag.name == "bush";
  if (model->rooted) model->distant = distantBlob(*model);
  // The library owns the model, and the pointer stays good while later ones are added.
  return (made_[key] = std::move(model)).get();
}

}  // namespace cc
