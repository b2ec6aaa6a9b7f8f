#pragma once

namespace cc {

class SceneRegistry;

// The scenes of the build, in build order; position 0 is where a run starts.
void addGameScenes(SceneRegistry& scenes);

// Describes every component class of the game ahead of its first use (see
// registerClass), so that a new run resets their static fields and scenario
// scripts reach them before any instance exists. Called once, before the
// first launch.
void registerGameClasses();

// A two-scene demonstration of the engine ("Start", then "Menu"), for the
// engine's own scenario tests and the runner's tests (`coaster --demo`).
void addDemoScenes(SceneRegistry& scenes);
void registerDemoClasses();

}  // namespace cc
