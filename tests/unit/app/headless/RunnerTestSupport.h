#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

namespace cc {

// The runner's tests play the engine's demonstration scenes.
inline AppSettings demoSettings() {
  AppSettings settings;
  settings.demoScenes = true;
  return settings;
}

// Plays script text in process against the demonstration scenes, with a
// store in memory. Scripts are called t.scn in messages.
class RunnerTest : public testing::Test {
 protected:
  struct Played {
    ScenarioResult result;
    std::string output;

    std::vector<std::string> lines() const {
      std::vector<std::string> split;
      std::istringstream in(output);
      for (std::string line; std::getline(in, line);) split.push_back(line);
      return split;
    }
  };

  Played play(std::string_view text, const ScriptLanguage& language = ScriptLanguage::standard()) {
    const Script script = parseScript(text, "t.scn", language);
    for (const ScriptError& error : script.errors) {
      ADD_FAILURE() << "bad line " << error.line << ": " << error.message;
    }
    std::ostringstream out;
    ScenarioRunner runner(app, services, out);
    const ScenarioResult result = runner.run(script);
    return {result, out.str()};
  }

  // Every expectation held: nothing printed, `passed` counted.
  void expectAllHeld(const Played& played, int passed) {
    EXPECT_EQ(played.output, "");
    EXPECT_EQ(played.result.failed, 0);
    EXPECT_EQ(played.result.passed, passed);
  }

  HeadlessServices services;
  App app{demoSettings(), services, std::make_unique<MemoryStore>()};
};

}  // namespace cc
