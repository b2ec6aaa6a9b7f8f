#pragma once

#include <string_view>

namespace cc {

// The game's shelf in the maker's catalogue; it picks the remote document
// with the menu advertisement and the web pages.
enum class GameCategory {
  Driving = 0,
  Simulation = 1,
  Action = 2,
  Racing = 3,
  Casual = 4,
  Tapping = 5,
  Match3 = 6,
  Other = 7,
};

// The category document's file name. "Other" games share the innovative
// games' document.
constexpr std::string_view categoryDocument(GameCategory category) {
  switch (category) {
    case GameCategory::Driving:
      return "Driving.xml";
    case GameCategory::Simulation:
      return "Simulation.xml";
    case GameCategory::Action:
      return "Action.xml";
    case GameCategory::Racing:
      return "Racing.xml";
    case GameCategory::Casual:
      return "Casual.xml";
    case GameCategory::Tapping:
      return "Tapping.xml";
    case GameCategory::Match3:
      return "Match3.xml";
    case GameCategory::Other:
      return "Innovative.xml";
  }
  return "Innovative.xml";
}

}  // namespace cc
