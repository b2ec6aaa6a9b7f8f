#pragma once

namespace cc {

class SceneRegistry;

// The advertising framework's demonstration screens ("MenuSample",
// "LevelSelectionSample", "UpgradeSample", "InGameSample"). They show how a
// game calls the framework; the game itself never leads there. They expect
// the framework's persistent object to be in the world already.
void addSampleScenes(SceneRegistry& scenes);
void registerSampleClasses();

}  // namespace cc
