#pragma once

#include <string_view>

namespace cc {

// The page a screen reports to the ad manager as it opens.
enum class PageType {
  Menu = 0,
  LvlSelection = 1,
  LvlSelectionNew = 2,
  AdRequest = 3,
  ShowinterAd = 4,
  Upgrade = 5,
  InGame = 6,
  LC = 7,
  LF = 8,
  PreLF = 9,
};

// The page's name as the ad manager's log writes it.
constexpr std::string_view pageTypeName(PageType page) {
  switch (page) {
    case PageType::Menu:
      return "Menu";
    case PageType::LvlSelection:
      return "LvlSelection";
    case PageType::LvlSelectionNew:
      return "LvlSelectionNew";
    case PageType::AdRequest:
      return "AdRequest";
    case PageType::ShowinterAd:
      return "ShowinterAd";
    case PageType::Upgrade:
      return "Upgrade";
    case PageType::InGame:
      return "InGame";
    case PageType::LC:
      return "LC";
    case PageType::LF:
      return "LF";
    case PageType::PreLF:
      return "PreLF";
  }
  return "Unknown";
}

}  // namespace cc
