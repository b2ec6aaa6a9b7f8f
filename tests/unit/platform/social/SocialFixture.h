#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/social/SocialClients.h"

namespace cc::socialtest {

inline constexpr double kFrame = 1.0 / 60.0;

// Stands for the game's components that talk to the clients: it notes every
// answer and every message of the web-view activity, by name, in order.
class Listener : public Component {
  CC_COMPONENT(Listener)

 public:
  static void describe(ClassBuilder<Listener>& c) {
    c.op("OpenLink", &Listener::OpenLink)
        .op("ExitApp", &Listener::ExitApp)
        .op("vexelhideWebView", &Listener::vexelhideWebView)
        .op("BackPressedAction", &Listener::BackPressedAction);
  }
  void OpenLink(std::string text) { heard.push_back("OpenLink " + text); }
  void ExitApp(std::string text) { heard.push_back("ExitApp " + text); }
  void vexelhideWebView(std::string text) { heard.push_back("vexelhideWebView " + text); }
  void BackPressedAction() { heard.push_back("BackPressedAction"); }

  std::vector<std::string> heard;
};

// One run with its outside clients, and a listener object to ask with.
class SocialTest : public ::testing::Test {
 protected:
  void frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) world.frame(seconds);
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const Log::Line& line : log.lines()) {
      if (line.level == Log::Level::Error) found.push_back(line.text);
    }
    return found;
  }
  // A second asker that a case can destroy while its answer is on the way.
  Listener& spawnListener(const std::string& name) {
    return *world.createObject(name).addComponent<Listener>();
  }

  Log log;
  HeadlessServices services;
  SceneRegistry scenes;
  World world{{&scenes, nullptr, &services, &log}};
  SocialClients& clients = world.system<SocialClients>();
  OutsideUi& outside = clients.outside();
  Listener& listener = spawnListener("Listener");
};

}  // namespace cc::socialtest
