#include <string>

#include "menus/CoasterSlection.h"
#include "platform/core/World.h"
#include "scenes/menus/MenuScenes.h"

namespace cc {

// Each car is one object the window draws as its own model of that car
// (chassis and bogies on the rails, two rows of seats with lap bars, the
// car's nose and livery): the tag names the model, nothing else sees it.
GameObject& addCoasterModel(World& world, int number, GameObject* parent) {
  const int index = number >= 1 && number <= CoasterSlection::kCoasterCount ? number - 1 : 0;
  GameObject& car = world.createObject("Coaster" + std::to_string(index + 1), parent);
  car.setTag("Model:coaster:" + std::to_string(index + 1));
  return car;
}

std::vector<Ref<GameObject>> addCoasterModels(World& world, GameObject* parent) {
  std::vector<Ref<GameObject>> models;
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    models.push_back(&addCoasterModel(world, number, parent));
  }
  return models;
}

}  // namespace cc
