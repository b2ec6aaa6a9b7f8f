#pragma once

namespace cc {

class GameObject;
class World;

// The framework's social part on its persistent object: the rating and
// sharing popups, the web-view controller the Android side talks to, the
// Facebook wrapper and the game services, which all live for the whole run.
// Also tells the game services this game's console entry.
void addSocialObjects(World& world, GameObject& root);

void registerSocialClasses();

}  // namespace cc
