#pragma once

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

}  // namespace cc
