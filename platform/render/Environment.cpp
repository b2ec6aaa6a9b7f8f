/*
 * Registers the scene's light and surroundings by name and copies them into an EnvironmentLook on
 * request. The fields may hold out-of-range values; look() corrects fog distances and tree count
 * in the copy and leaves the component as it was written. A new setting needs a line in look() as
 * well, or the result keeps the EnvironmentLook default.
 */
#include "platform/render/Environment.h"

#include <algorithm>

namespace cc {

void Environment::describe(ClassBuilder<Environment>& c) {
  c.field("sunDirection", &Environment::sunDirection)
      .field("sunColor", &Environment::sunColor)
      .field("skyLight", &Environment::skyLight)
      .field("groundLight", &Environment::groundLight)
      .field("skyTopColor", &Environment::skyTopColor)
      .field("skyHorizonColor", &Environment::skyHorizonColor)
      .field("fogColor", &Environment::fogColor)
      .field("fogStart", &Environment::fogStart)
      .field("fogEnd", &Environment::fogEnd)
      .field("terrain", &Environment::terrain)
      .field("terrainHeight", &Environment::terrainHeight)
      .field("terrainColor", &Environment::terrainColor)
      .field("trees", &Environment::trees)
      .field("hills", &Environment::hills)
      .field("scenerySeed", &Environment::scenerySeed);
}

EnvironmentLook Environment::look() const {
  EnvironmentLook look;
  look.sunDirection = sunDirection;
  look.sunColor = sunColor;
  look.skyLight = skyLight;
  look.groundLight = groundLight;
  look.skyTopColor = skyTopColor;
  look.skyHorizonColor = skyHorizonColor;
  look.fogColor = fogColor;
  // Fog that ends before it starts would divide by nothing.
  look.fogStart = std::max(0.0f, fogStart);
  // Keeps at least one metre of fog depth: a start of 80 with an end of 50 gives an end of 81.
  look.fogEnd = std::max(look.fogStart + 1.0f, fogEnd);
  look.terrain = terrain;
  look.terrainHeight = terrainHeight;
  look.terrainColor = terrainColor;
  look.trees = std::clamp(trees, 0, 2000);
  look.hills = hills;
  look.scenerySeed = scenerySeed;
  return look;
}

}  // namespace cc
