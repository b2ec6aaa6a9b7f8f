#pragma once

#include <glm/vec3.hpp>

namespace cc {

class GameObject;
class World;

// The framework's popup entrance: the panel drops in from 1000 units above
// its resting place and settles with a spring, in 0.4 seconds.
void slideInFromAbove(World& world, GameObject& popUp, const glm::vec3& rest);

}  // namespace cc
