#pragma once

namespace cc {

class World;

// The builders of the menu and result screens, one file each.
namespace menu {

void buildMenu(World& world);
void buildLoading(World& world);
void buildLevelSelection(World& world);
void buildCoasterSelection(World& world);
void buildSettings(World& world);
void buildLevelComplete(World& world);
void buildLevelFailed(World& world);

}  // namespace menu
}  // namespace cc
