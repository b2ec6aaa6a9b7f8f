// The game's binary: reads the command line and hands over to the front end
// of the chosen mode. A new mode (--autoplay, the window) adds its case to
// the switch and its options to app/headless/CommandLine.

#include <iostream>
#include <string>
#include <vector>

#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessMode.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const cc::CommandLine commandLine = cc::parseCommandLine(arguments);
  if (!commandLine.error.empty()) {
    std::cerr << "coaster: " << commandLine.error << "\n\n" << cc::usageText();
    return cc::kExitUsage;
  }
  const cc::Options& options = commandLine.options;
  switch (options.mode) {
    case cc::Mode::Help:
      std::cout << cc::usageText();
      return cc::kExitSuccess;
    case cc::Mode::Headless:
      return cc::runHeadless(options, std::cout, std::cerr);
    case cc::Mode::Window:
      std::cerr << "coaster: the window front end is not built yet; run with --headless\n\n"
                << cc::usageText();
      return cc::kExitUsage;
  }
  return cc::kExitUsage;
}
