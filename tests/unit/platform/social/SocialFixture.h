#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/social/SocialClients.h"
#include "tests/support/WorldFixture.h"

namespace cc::socialtest {

inline constexpr double kFrame = test::kFrame60;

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
class SocialTest : public test::WorldTest {
 protected:
  // A second asker that a case can destroy while its answer is on the way.
  Listener& spawnListener(const std::string& name) {
    return *world().createObject(name).addComponent<Listener>();
  }

  SocialClients& clients = world().system<SocialClients>();
  OutsideUi& outside = clients.outside();
  Listener& listener = spawnListener("Listener");
};

}  // namespace cc::socialtest
