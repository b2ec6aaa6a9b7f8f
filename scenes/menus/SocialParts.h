#pragma once

#include "scenes/menus/MenuParts.h"

namespace cc {

class GameObject;

// The social buttons the menu screens share: the rate button, the follow
// panel, the row of follow buttons and the game-services buttons.
namespace menu {

// "Rate Us"; greyed out once the game is rated.
GameObject& addRateButton(const UiBuilder& ui, const Place& place);
// Where a screen with a top bar puts it.
Place topBarRightEnd();

// A card low on the screen that offers one network to follow at a time, with
// the coins following it pays; it shows its first network as the screen opens.
GameObject& addFollowPanel(const UiBuilder& ui, float y);

// Small buttons for the four networks in a column at the middle of the left
// edge. They open the maker's pages; they pay nothing, since unlike the
// panel they stay and would pay on every tap.
void addFollowColumn(const UiBuilder& ui);

// Round leaderboard and achievements buttons in the bottom corners.
void addGameServicesButtons(const UiBuilder& ui);

}  // namespace menu
}  // namespace cc
