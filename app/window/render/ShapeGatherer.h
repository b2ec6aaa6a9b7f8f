#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/window/render/Batch.h"
#include "app/window/render/DrawnPoses.h"
#include "app/window/render/Models.h"
#include "app/window/render/PrimitiveMeshes.h"

namespace cc {

class Animator;
class GameObject;
class Pictures;
class World;
struct RenderStats;
struct SceneFootprint;
struct SceneSurvey;
struct Sight;

// The frame's shapes gathered into batches: the ShapeRenderers, the
// primitive- and model-tagged objects and a posed figure for every Animator,
// each at the detail its size on the screen calls for, into the camera's
// batches (plain, and with pictures) and, as coarse shapes, into the sun's:
// the still ones apart from the moving ones. Scenery that never moves is
// handed to the survey when the ground is made, and skipped after that.
class ShapeGatherer {
 public:
  void init() { meshes_.make(); }

  // Empties the frame's batches.
  void clear();
  // A new frame of `scene`: poses read, stillness to be seen again.
  void beginFrame(World& scene);
  void addShapesOf(const GameObject& object, Pictures& pictures, SceneSurvey* survey,
                   const Sight& sight, RenderStats& stats);
  // Every Animator's figure, and the memory of figures gone forgotten.
  void addFigures(World& scene, SceneFootprint* footprint, const Sight& sight, RenderStats& stats);
  // Forgets what was not seen this frame.
  void endFrame();
  // Transforms only, as for a studio photograph.
  void forgetPoses() { poses_.forget(); }
  // The model an object is drawn as (by its tag); null for an object
  // without one.
  const Model* modelOf(const GameObject& object);

  const Batch& litPlain() const { return litPlain_; }
  const Batch& litPictured() const { return litPictured_; }
  const std::vector<StillShape>& stillShapes() const { return stillShapes_; }
  const Batch& moving() const { return moving_; }

 private:
  struct Stillness {
    glm::mat4 matrix{1.0f};
    int frames = 0;
    bool seen = false;
  };
  struct FigureMemory {
    std::string state;
    double since = 0.0;
    bool seen = false;
  };

  void addShape(PrimitiveShape shape, const glm::mat4& model, const glm::vec3& size,
                const glm::vec3& color, float emission, const std::optional<glm::vec4>& picture,
                bool still, const Sight& sight, RenderStats& stats, bool castsShadow = true);
  // What an object's tag asks for, read once while the tag stays the same.
  struct KnownModel {
    std::string tag;
    std::optional<ModelTag> parsed;
    const Model* model = nullptr;
    bool read = false;
    bool seen = false;
  };
  // Null for an object without a model tag.
  const KnownModel* knownModelOf(const GameObject& object);
  void addModel(const ModelTag& tag, const Model* model, const glm::mat4& placed, bool still,
                SceneSurvey* survey, const Sight& sight, RenderStats& stats);
  void addFigure(const Animator& animator, double clock, const Sight& sight, RenderStats& stats);
  bool isStill(const GameObject& object, const glm::mat4& matrix);

  PrimitiveMeshes meshes_;
  ModelLibrary models_;
  DrawnPoses poses_;
  std::map<uint64_t, Stillness> stillness_;
  std::map<uint64_t, FigureMemory> figures_;
  std::map<uint64_t, KnownModel> knownModels_;

  Batch litPlain_;
  Batch litPictured_;
  std::vector<StillShape> stillShapes_;
  Batch moving_;
};

}  // namespace cc
