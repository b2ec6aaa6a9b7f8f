#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"

namespace cc::test {

// A world with no scenes: the UI, tween and audio tests build the few objects
// they need.
class WorldTest : public ::testing::Test {
 protected:
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const Log::Line& line : log.lines()) {
      if (line.level == Log::Level::Error) found.push_back(line.text);
    }
    return found;
  }
  void frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) world.frame(seconds);
  }

  Log log;
  HeadlessServices services;
  SceneRegistry scenes;
  World world{{&scenes, nullptr, &services, &log}};
};

}  // namespace cc::test
