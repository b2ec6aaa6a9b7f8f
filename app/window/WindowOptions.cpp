#include "app/window/WindowOptions.h"

#include <charconv>

#include "app/window/EventScript.h"

namespace cc {

namespace {

bool readSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && out >= 0.0;
}

}  // namespace

WindowArguments takeWindowOptions(const std::vector<std::string>& arguments) {
  WindowArguments result;
  WindowOptions& options = result.options;
  bool atGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    if (const size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < arguments.size()) {
        out = arguments[++i];
      } else {
        return false;
      }
      return !out.empty();
    };
    std::string text;
    if (name == "--has-window" || name == "--showcase" || name == "--windowed" ||
        name == "--no-shadows" || name == "--report-scenes") {
      if (inlineValue) {
        result.error = name + " takes no value";
        return result;
      }
      options.probe = options.probe || name == "--has-window";
      options.showcase = options.showcase || name == "--showcase";
      options.windowed = options.windowed || name == "--windowed";
      options.shadows = options.shadows && name != "--no-shadows";
      options.reportScenes = options.reportScenes || name == "--report-scenes";
    } else if (name == "--screenshot") {
      if (!value(text)) {
        result.error = "--screenshot needs a file path";
        return result;
      }
      options.screenshot = text;
    } else if (name == "--at") {
      if (!value(text) || !readSeconds(text, options.at)) {
        result.error = "--at needs a time in seconds, got '" + text + "'";
        return result;
      }
      atGiven = true;
    } else if (name == "--scene") {
      if (!value(text)) {
        result.error = "--scene needs a scene name";
        return result;
      }
      options.scene = text;
    } else if (name == "--events") {
      if (!value(text)) {
        result.error = "--events needs a script";
        return result;
      }
      const EventScript script = parseEventScript(text);
      if (!script.error.empty()) {
        result.error = "--events: " + script.error;
        return result;
      }
      options.events = text;
    } else {
      result.rest.push_back(arguments[i]);
    }
  }
  if (atGiven && options.screenshot.empty()) {
    result.error = "--at tells when to take a --screenshot; add --screenshot FILE";
  }
  return result;
}

std::string windowUsageText() {
  return "Window options (with a display, without --headless):\n"
         "  --has-window       exit 0 when the window can open here, 1 otherwise\n"
         "  --scene NAME       start in the named scene\n"
         "  --screenshot FILE  play without waiting, write the frame as a PNG and exit\n"
         "  --at SECONDS       when to take it (seconds since the start; default 0)\n"
         "  --events SCRIPT    play in player actions, e.g. \"2 click 640 380; 4 key Escape\"\n"
         "                     (click/press/release/move X Y in 1280x720 points from the\n"
         "                     top left, key/keydown/keyup NAME, focus-lost, focus-gained,\n"
         "                     screenshot FILE, quit)\n"
         "  --windowed         keep the window as it is when the game asks for full screen\n"
         "  --no-shadows       draw without the sun's shadows\n"
         "  --report-scenes    print \"coaster: scene NAME at SECONDS s\" whenever another\n"
         "                     scene shows\n"
         "  --showcase         the renderer's demonstration ride\n"
         "\n"
         "Keys: F11 full screen, F12 screenshot, Escape back, Up/Down or W/S the speed\n"
         "lever, Left/Right/Tab and Enter to pick buttons; a game controller works too.\n";
}

}  // namespace cc
