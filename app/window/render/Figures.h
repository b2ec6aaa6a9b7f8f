#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/render/ShapeRenderer.h"

namespace cc {

// The colours of one passenger.
struct FigureLook {
  glm::vec3 skin{0.9f, 0.72f, 0.58f};
  glm::vec3 shirt{0.2f, 0.4f, 0.8f};
  glm::vec3 trousers{0.2f, 0.22f, 0.3f};
  glm::vec3 hair{0.25f, 0.16f, 0.1f};
};
// A look picked by the figure's seed value; neighbours in a queue differ.
FigureLook figureLookFor(uint64_t seed);

// What a figure is doing: its animator state ("walking", "enter", "idle",
// "idle2", "idle3", "excited1", "excited2", "die"; anything else stands
// idle), whether it sits in a car, how long it has been in the state and
// the animation clock (seconds).
struct FigurePose {
  std::string_view state = "idle";
  bool seated = false;
  float stateSeconds = 0.0f;
  float clock = 0.0f;
  FigureLook look;
};

// One body part: a unit primitive placed in the figure's frame (feet at the
// origin, facing +z, about 1.75 m tall at scale 1).
struct FigurePart {
  PrimitiveShape shape = PrimitiveShape::Capsule;
  glm::mat4 transform{1.0f};
  glm::vec3 color{1.0f};
  // Height over width, for capsules.
  float aspect = 1.0f;
  // The body's bulk (torso, head) casts the figure's shadow; limbs are too
  // thin to matter.
  bool castsShadow = false;
};

std::vector<FigurePart> poseFigure(const FigurePose& pose);

}  // namespace cc
