#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/ui/UIRect.h"
#include "tests/support/WorldFixture.h"

namespace cc::test {

// A world without scenes, for the window's model-side pieces: the tests
// build the few objects they need.
class WindowWorldTest : public WorldTest {
 protected:
  static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

  void frame(double seconds = kFrame60) { world().frame(seconds); }

  // A widget centred on `center` (reference pixels from the bottom left).
  GameObject& widget(std::string name, const glm::vec2& center, const glm::vec2& size,
                     int layer = 0, GameObject* parent = nullptr) {
    GameObject& object = world().createObject(std::move(name), parent);
    auto* rect = object.addComponent<UIRect>();
    rect->setAnchor({0.0f, 0.0f});
    rect->setPosition(center);
    rect->setSize(size);
    rect->setLayer(layer);
    return object;
  }
};

}  // namespace cc::test
