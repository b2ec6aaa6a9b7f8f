#pragma once

#include <optional>

#include "platform/render/RayCast.h"

namespace cc {

class GameObject;
class World;

// The world object a tap along the ray lands on: the nearest one with an
// enabled tap target (a collider) whose shape the ray meets. Screen widgets
// are not in the world and are left out. Objects whose tap target is not a
// collider are met at their drawn shape (ShapeRenderer, primitive tag), or at
// a unit box grown by their scale.
GameObject* pickTapTarget(const World& world, const Ray& ray);

// Where the ray meets one object's tap shape, if it does.
std::optional<float> tapDistance(const GameObject& object, const Ray& ray);

}  // namespace cc
