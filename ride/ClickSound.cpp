/*
 * Plays a click at the main camera's position and can follow it with a screen operation after a
 * fixed delay.
 */
#include "ride/ClickSound.h"

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "state/SceneNames.h"
#include "state/SoundSwitch.h"

namespace cc::click {

ClipPtr loadClip(World& world) {
  return world.system<Audio>().loadClip(kClipName);
}

bool play(const Component& screen, const ClipPtr& clip) {
  World& world = screen.world();
  // Tested before the camera lookup, so a missing camera is reported only when a click was due.
  if (!soundIsOn(world) || !clip) return false;
  GameObject* camera = world.findWithTag(tags::kMainCamera);
  if (!camera) {
    screen.reportMissing("object tagged \"MainCamera\" for the click sound");
    return false;
  }
  world.system<Audio>().playClipAtPoint(clip, camera->transform().position());
  return true;
}

void playThen(Component& screen, const ClipPtr& clip, std::string_view operation) {
  play(screen, clip);
  screen.invoke(operation, kActionDelaySeconds);
}

}  // namespace cc::click
