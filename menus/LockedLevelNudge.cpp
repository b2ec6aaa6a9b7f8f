/*
 * Answers a tap on a locked level's tile with two countdowns, one for the lock's shake and one for
 * the note. onTap only fills them; update runs them down frame by frame, moves the lock and hides
 * the note at the end. A tap during either countdown starts both again at full length.
 */
#include "menus/LockedLevelNudge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

// Swings a second: a quick rattle, not a wobble.
constexpr double kShakeRate = 34.0;

}  // namespace

void LockedLevelNudge::describe(ClassBuilder<LockedLevelNudge>& c) {
  c.field("level", &LockedLevelNudge::level)
      .field("lock", &LockedLevelNudge::lock)
      .field("note", &LockedLevelNudge::note)
      .property("shaking", &LockedLevelNudge::shaking);
}

bool LockedLevelNudge::locked() const {
  // With 3 stored, level 3 is open and level 4 is locked.
  return world().store().getInt(keys::unlockLevels) < level;
}

void LockedLevelNudge::onTap() {
  if (!locked()) return;
  shakeLeft_ = kShakeSeconds;
  noteLeft_ = kNoteSeconds;
  if (GameObject* words = note.get()) words->setActive(true);
}

// In real time: the menus never stop the clock, but the rattle must not
// depend on it.
void LockedLevelNudge::update() {
  const double step = world().time().unscaledDeltaTime();
  if (GameObject* cover = lock.get(); cover && shakeLeft_ > 0.0) {
    shakeLeft_ = std::max(0.0, shakeLeft_ - step);
    const double fade = shakeLeft_ / kShakeSeconds;
    const double swing =
        std::sin((kShakeSeconds - shakeLeft_) * kShakeRate * 2.0 * std::numbers::pi);
    const float x = static_cast<float>(kShakePixels * fade * swing);
    // The position is overwritten, not added to, so the lock has to rest at its parent's origin;
    // another resting place would be lost at the first shake.
    cover->transform().setLocalPosition({shakeLeft_ > 0.0 ? x : 0.0f, 0.0f, 0.0f});
  }
  if (noteLeft_ > 0.0) {
    noteLeft_ -= step;
    if (noteLeft_ <= 0.0) {
      if (GameObject* words = note.get()) words->setActive(false);
    }
  }
}

}  // namespace cc
