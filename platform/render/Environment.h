#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace cc {

// The light and the surroundings of a scene as plain values: what the window
// lights and frames the world with.
struct EnvironmentLook {
  // The direction the sunlight travels (towards the ground).
  glm::vec3 sunDirection{-0.45f, -0.75f, 0.35f};
  glm::vec3 sunColor{0.92f, 0.87f, 0.78f};
  // Light from the sky above and bounced off the ground below.
  glm::vec3 skyLight{0.40f, 0.47f, 0.58f};
  glm::vec3 groundLight{0.30f, 0.27f, 0.20f};

  glm::vec3 skyTopColor{0.22f, 0.45f, 0.82f};
  glm::vec3 skyHorizonColor{0.78f, 0.87f, 0.96f};
  // Distance fog, from fogStart to fully fogged at fogEnd (metres).
  glm::vec3 fogColor{0.74f, 0.83f, 0.93f};
  float fogStart = 80.0f;
  float fogEnd = 520.0f;

  // Rolling ground under the scene, its top at terrainHeight.
  bool terrain = true;
  float terrainHeight = -0.05f;
  glm::vec3 terrainColor{0.36f, 0.58f, 0.26f};
  // Generated scenery around what the scene holds: trees, and hills on the
  // horizon. The seed keeps the same scene looking the same.
  int trees = 70;
  bool hills = true;
  int scenerySeed = 7;

  bool operator==(const EnvironmentLook&) const = default;
};

// A scene's light and surroundings. The first enabled one on an active object
// counts; a scene without one gets the EnvironmentLook defaults, a sunny park.
class Environment : public Component {
  CC_COMPONENT(Environment)

 public:
  static void describe(ClassBuilder<Environment>& c);

  EnvironmentLook look() const;

  glm::vec3 sunDirection = EnvironmentLook{}.sunDirection;
  glm::vec3 sunColor = EnvironmentLook{}.sunColor;
  glm::vec3 skyLight = EnvironmentLook{}.skyLight;
  glm::vec3 groundLight = EnvironmentLook{}.groundLight;
  glm::vec3 skyTopColor = EnvironmentLook{}.skyTopColor;
  glm::vec3 skyHorizonColor = EnvironmentLook{}.skyHorizonColor;
  glm::vec3 fogColor = EnvironmentLook{}.fogColor;
  float fogStart = EnvironmentLook{}.fogStart;
  float fogEnd = EnvironmentLook{}.fogEnd;
  bool terrain = EnvironmentLook{}.terrain;
  float terrainHeight = EnvironmentLook{}.terrainHeight;
  glm::vec3 terrainColor = EnvironmentLook{}.terrainColor;
  int trees = EnvironmentLook{}.trees;
  bool hills = EnvironmentLook{}.hills;
  int scenerySeed = EnvironmentLook{}.scenerySeed;
};

}  // namespace cc
