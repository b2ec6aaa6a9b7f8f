#pragma once

namespace cc {

class SceneRegistry;

// The renderer's demonstration ride, made from the engine's own parts: a
// circuit of track pieces with a lift hill, banked turns and a drop, a train
// of three cars on the rails with passengers aboard, a station with people
// waiting, a chase camera and a small HUD with the speed lever. It stands in
// for a level where the build has none yet (the benchmark, the screenshot
// test) and shows what scene builders can use.
void addShowcaseScene(SceneRegistry& scenes);

}  // namespace cc
