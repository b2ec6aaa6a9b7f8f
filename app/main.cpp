// The game's binary: reads the command line and hands over to the front end
// of the chosen mode. A new mode (--autoplay, the window) adds its case to
// the switch and its options to app/headless/CommandLine (the window's own
// options are taken out first, see app/window/WindowOptions).

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessMode.h"

#if COASTER_HAS_WINDOW
#include "app/window/WindowMode.h"
#include "app/window/WindowOptions.h"
#endif

namespace {

#if COASTER_HAS_WINDOW
int playInWindow(const cc::Options& options, const cc::WindowOptions& window) {
  if (!cc::windowCanOpen()) {
    std::cerr << "coaster: no display to open a window on; playing headless\n";
    return cc::runHeadless(options, std::cout, std::cerr);
  }
  return cc::runWindow(options, window, std::cout, std::cerr);
}
#endif

}  // namespace

#if COASTER_HAS_WINDOW
// A desktop to show the window on. SDL would otherwise open an offscreen
// window where there is none, which nobody can see or close.
bool hasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}
#endif

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
#if COASTER_HAS_WINDOW
  const cc::WindowArguments window = cc::takeWindowOptions(arguments);
  if (!window.error.empty()) {
    std::cerr << "coaster: " << window.error << "\n\n" << cc::windowUsageText();
    return cc::kExitUsage;
  }
  if (window.options.probe) return hasDisplay() && cc::windowCanOpen() ? cc::kExitSuccess : 1;
  arguments = window.rest;
#else
  for (const std::string& argument : arguments) {
    // This build has no window to offer.
    if (argument == "--has-window") return 1;
  }
#endif
  const cc::CommandLine commandLine = cc::parseCommandLine(arguments);
  if (!commandLine.error.empty()) {
    std::cerr << "coaster: " << commandLine.error << "\n\n" << cc::usageText();
    return cc::kExitUsage;
  }
  const cc::Options& options = commandLine.options;
  switch (options.mode) {
    case cc::Mode::Help:
      std::cout << cc::usageText();
#if COASTER_HAS_WINDOW
      std::cout << '\n' << cc::windowUsageText();
#endif
      return cc::kExitSuccess;
    case cc::Mode::Headless:
      return cc::runHeadless(options, std::cout, std::cerr);
    case cc::Mode::Window:
#if COASTER_HAS_WINDOW
      // Without a display SDL would fall back to a window nobody can see or
      // close.
      if (!hasDisplay() || !cc::windowCanOpen()) {
        std::cerr << "coaster: no display to open a window on; run with --headless\n\n"
                  << cc::usageText();
        return cc::kExitUsage;
      }
      return playInWindow(options, window.options);
#else
      std::cerr << "coaster: this build has no window front end; run with --headless\n\n"
                << cc::usageText();
      return cc::kExitUsage;
#endif
  }
  return cc::kExitUsage;
}
