#pragma once

#include "scenes/framework/FrameworkObjects.h"

namespace cc {

class World;

// What Coaster Conductor tells the advertising framework: the welcome gift,
// the extra video's coins, the ad networks' ids, the maker's name and links.
// The one place a build for another store or another game changes.
FrameworkSettings coasterFrameworkSettings();

// For a run that starts straight in a later scene (scripts, tests,
// `--scene`): the framework's object as a launch that has reached the main
// menu leaves it. Pass it as the `before` builder of World::openScene.
void addLaunchedFramework(World& world);

}  // namespace cc
