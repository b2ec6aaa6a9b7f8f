#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UIRect.h"

namespace cc::test {

// A world without scenes, for the window's model-side pieces: the tests
// build the few objects they need.
class WindowWorldTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const Log::Line& line : log.lines()) {
      if (line.level == Log::Level::Error) found.push_back(line.text);
    }
    return found;
  }
  void frame(double seconds = 1.0 / 60.0) { world.frame(seconds); }

  // A widget centred on `center` (reference pixels from the bottom left).
  GameObject& widget(std::string name, const glm::vec2& center, const glm::vec2& size,
                     int layer = 0, GameObject* parent = nullptr) {
    GameObject& object = world.createObject(std::move(name), parent);
    auto* rect = object.addComponent<UIRect>();
    rect->setAnchor({0.0f, 0.0f});
    rect->setPosition(center);
    rect->setSize(size);
    rect->setLayer(layer);
    return object;
  }

  Log log;
  HeadlessServices services;
  MemoryStore store;
  SceneRegistry scenes;
  World world{{&scenes, &store, &services, &log}};
};

}  // namespace cc::test
