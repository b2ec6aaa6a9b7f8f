#include <string>
#include <string_view>

#include "menus/CoasterSlection.h"
#include "platform/core/World.h"
#include "scenes/menus/MenuScenes.h"

namespace cc {

namespace {

struct Part {
  const char* name;
  const char* shape;
  glm::vec3 position;
  glm::vec3 size;
  glm::vec3 euler{0.0f};
};

void addPart(World& world, GameObject& car, const Part& part, std::string_view colour) {
  GameObject& piece = world.createObject(part.name, &car);
  piece.setTag("Primitive:" + std::string(part.shape) + ":" + std::string(colour));
  piece.transform().setLocalPosition(part.position);
  piece.transform().setLocalEulerAngles(part.euler);
  piece.transform().setLocalScale(part.size);
}

void addCommonParts(World& world, GameObject& car, const CoasterCar& look) {
  // Padded leather: dark enough to read as seats, light enough not to read
  // as holes in the body from the chase camera.
  const std::string_view seat = "#6a4a34";
  const std::string_view wheel = "#3c3c44";
  addPart(world, car, {"Body", "box", {0.0f, 0.75f, 0.0f}, {1.8f, 0.8f, 3.6f}}, look.bodyColour);
  addPart(world, car, {"Nose", "sphere", {0.0f, 0.75f, 1.8f}, {1.7f, 0.8f, 1.2f}}, look.trimColour);
  addPart(world, car, {"SeatFront", "box", {0.0f, 1.3f, 0.6f}, {1.4f, 0.5f, 0.7f}}, seat);
  addPart(world, car, {"SeatBack", "box", {0.0f, 1.3f, -0.7f}, {1.4f, 0.5f, 0.7f}}, seat);
  addPart(world, car, {"LapBar", "box", {0.0f, 1.65f, 0.95f}, {1.5f, 0.08f, 0.08f}},
          look.trimColour);
  const float wheelX = 0.95f;
  const float wheelZ = 1.2f;
  const glm::vec3 wheelSize{0.5f, 0.2f, 0.5f};
  const glm::vec3 sideways{0.0f, 0.0f, 90.0f};
  addPart(world, car, {"WheelFrontLeft", "cylinder", {-wheelX, 0.25f, wheelZ}, wheelSize, sideways},
          wheel);
  addPart(world, car, {"WheelFrontRight", "cylinder", {wheelX, 0.25f, wheelZ}, wheelSize, sideways},
          wheel);
  addPart(world, car, {"WheelBackLeft", "cylinder", {-wheelX, 0.25f, -wheelZ}, wheelSize, sideways},
          wheel);
  addPart(world, car, {"WheelBackRight", "cylinder", {wheelX, 0.25f, -wheelZ}, wheelSize, sideways},
          wheel);
}

// What makes each car recognisable at a glance.
void addSignatureParts(World& world, GameObject& car, int number, const CoasterCar& look) {
  const std::string_view trim = look.trimColour;
  switch (number) {
    case 1:  // a comet's tail fin
      addPart(world, car, {"TailFin", "box", {0.0f, 1.5f, -1.6f}, {0.12f, 0.9f, 0.9f}}, trim);
      break;
    case 2:  // racing stripes
      addPart(world, car, {"StripeLeft", "box", {-0.35f, 1.16f, 0.0f}, {0.25f, 0.03f, 3.6f}}, trim);
      addPart(world, car, {"StripeRight", "box", {0.35f, 1.16f, 0.0f}, {0.25f, 0.03f, 3.6f}}, trim);
      break;
    case 3:  // a snake's eyes and fangs on the nose
      addPart(world, car, {"EyeLeft", "sphere", {-0.45f, 1.1f, 2.1f}, {0.25f, 0.25f, 0.25f}},
              "#ffe600");
      addPart(world, car, {"EyeRight", "sphere", {0.45f, 1.1f, 2.1f}, {0.25f, 0.25f, 0.25f}},
              "#ffe600");
      addPart(world, car, {"Fangs", "box", {0.0f, 0.45f, 2.35f}, {0.6f, 0.25f, 0.1f}}, "#ffffff");
      break;
    case 4:  // wings
      addPart(world, car,
              {"WingLeft", "box", {-1.4f, 0.95f, 0.0f}, {1.0f, 0.08f, 1.6f}, {0.0f, 0.0f, -12.0f}},
              trim);
      addPart(world, car,
              {"WingRight", "box", {1.4f, 0.95f, 0.0f}, {1.0f, 0.08f, 1.6f}, {0.0f, 0.0f, 12.0f}},
              trim);
      break;
    case 5:  // a ghostly canopy over the seats
      addPart(world, car, {"Canopy", "sphere", {0.0f, 1.55f, 0.0f}, {1.6f, 0.9f, 2.4f}}, trim);
      break;
    default:  // dragon spikes along the back and a flame at the tail
      addPart(world, car, {"SpikeFront", "box", {0.0f, 1.35f, 1.5f}, {0.15f, 0.5f, 0.3f}}, trim);
      addPart(world, car, {"SpikeMiddle", "box", {0.0f, 1.9f, 0.0f}, {0.15f, 0.4f, 0.3f}}, trim);
      addPart(world, car, {"SpikeBack", "box", {0.0f, 1.35f, -1.5f}, {0.15f, 0.5f, 0.3f}}, trim);
      addPart(world, car, {"TailFlame", "sphere", {0.0f, 0.8f, -2.1f}, {0.7f, 0.5f, 0.7f}},
              "#ffb000");
      break;
  }
}

}  // namespace

GameObject& addCoasterModel(World& world, int number, GameObject* parent) {
  const int index = number >= 1 && number <= CoasterSlection::kCoasterCount ? number - 1 : 0;
  const CoasterCar& look = kCoasterCars[index];
  GameObject& car = world.createObject("Coaster" + std::to_string(index + 1), parent);
  addCommonParts(world, car, look);
  addSignatureParts(world, car, index + 1, look);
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
