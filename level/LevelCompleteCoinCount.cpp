#include "level/LevelCompleteCoinCount.h"

#include <algorithm>
#include <cmath>

#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"

namespace cc {

void LevelCompleteCoinCount::describe(ClassBuilder<LevelCompleteCoinCount>& c) {
  c.field("label", &LevelCompleteCoinCount::label)
      .property("counting", &LevelCompleteCoinCount::counting);
}

int LevelCompleteCoinCount::figureAt(int from, int to, double fraction) {
  const double clamped = std::clamp(fraction, 0.0, 1.0);
  const double figure = from + (static_cast<double>(to) - from) * clamped;
  return static_cast<int>(std::lround(figure));
}

void LevelCompleteCoinCount::start() {
  if (!countsInWindow || !label.get()) return;
  to_ = world().store().getInt(keys::totalMoney);
  // The ride's earnings are already in the balance; nothing to count when
  // the ride earned nothing (or the screen was opened on its own).
  from_ = std::max(0, to_ - std::max(0, GameManager::levelMoney));
  if (from_ == to_) return;
  tick_ = click::loadClip(world());
  counting_ = true;
}

// The screen writes its final figure as it starts; the count takes the words
// from there on its first frame, so that it ends on them exactly.
void LevelCompleteCoinCount::update() {
  if (!counting_) return;
  Text* text = label.get();
  if (!text) {
    counting_ = false;
    return;
  }
  if (stepShown_ < 0) finalWords_ = text->text();
  clock_ += world().time().unscaledDeltaTime();
  const double fraction = clock_ / kSeconds;
  if (fraction >= 1.0) {
    finish();
    return;
  }
  const int step = static_cast<int>(fraction * kSteps);
  if (step == stepShown_) return;
  stepShown_ = step;
  text->setText(std::to_string(figureAt(from_, to_, static_cast<double>(step) / kSteps)));
  click::play(*this, tick_);
}

void LevelCompleteCoinCount::finish() {
  counting_ = false;
  if (Text* text = label.get()) text->setText(finalWords_);
  click::play(*this, tick_);
}

}  // namespace cc
