#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/window/render/MeshData.h"

namespace cc {

// An object the window draws as one of its own models carries the tag
// "Model:<name>" or "Model:<name>:<variant>" (drawn each frame where the
// object is: a coaster car), or "Scenery:<name>[:<variant>]" for one that
// never moves (a house, a tree), which is made once with the ground and
// stands on it. A plain "Scenery" tag keeps an object's ShapeRenderers with
// the ground in the same way. None of it is seen by anything but the window.
struct ModelTag {
  std::string name;
  int variant = 0;
  bool still = false;  // "Scenery:"
};
std::optional<ModelTag> parseModelTag(std::string_view tag);
// Whether the tag asks for an object's own shapes to be made with the ground.
bool isStillSceneryTag(std::string_view tag);

// A model at two levels of detail, in its object's frame before the
// object's scale; what glows is kept apart (lamps, flames).
struct Model {
  MeshData fine;
  MeshData coarse;
  MeshData glowing;
  // For what stands on the ground, a blob of its colours in its place, for
  // far away.
  MeshData distant;
  glm::vec3 low{0.0f};
  glm::vec3 high{0.0f};
  // Stands on the ground as it is, slope or not (trees, rocks); the others
  // want it flat round them.
  bool rooted = false;
};

// The models, each made the first time it is asked for; null for a name the
// window has no model of.
class ModelLibrary {
 public:
  const Model* find(const ModelTag& tag);

 private:
  std::map<std::pair<std::string, int>, std::unique_ptr<Model>> made_;
};

// The makers, by kind; each fills a kit's mesh (see ModelKit).
class ModelKit;
// The six coaster cars (variant 1 to 6), the works car and the waiting
// train's cars.
bool buildCarModel(std::string_view name, int variant, ModelKit& kit, ModelKit& glow);
// Houses, trees, rocks and the other things around a course.
bool buildPropModel(std::string_view name, int variant, ModelKit& kit, ModelKit& glow);
// The garage's workshop fittings.
bool buildWorkshopModel(std::string_view name, int variant, ModelKit& kit, ModelKit& glow);

}  // namespace cc
