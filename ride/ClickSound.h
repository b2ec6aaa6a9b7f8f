#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace cc {

class Component;
class World;

// The click every menu and result button makes before it acts: the clip
// "buttonSound" once at the main camera, only while the sound is switched on.
// Screens hold the clip themselves (loaded when they open, or set in their
// scene) and pass it in.
namespace click {

inline constexpr std::string_view kClipName = "buttonSound";
// Long enough for the click to be heard before the screen changes.
inline constexpr double kActionDelaySeconds = 0.3;

// The packaged click clip; null when the game has none, and the clicks stay
// silent.
ClipPtr loadClip(World& world);

// Plays the click for `screen`'s button. Returns whether it sounded: not with
// the sound off, without a clip, or without a camera tagged "MainCamera"
// (which is a scene error of the screen).
bool play(const Component& screen, const ClipPtr& clip);

// The whole rule: the click, then the screen's operation by name after the
// delay, whether or not the click sounded.
void playThen(Component& screen, const ClipPtr& clip, std::string_view operation);

}  // namespace click
}  // namespace cc
