#include "platform/ui/Toasts.h"

#include "platform/core/World.h"

namespace cc {

void Toasts::show(std::string text, double seconds) {
  if (seconds <= 0.0) return;
  shown_.push_back({std::move(text), seconds});
  entries_.push_back({world().time().unscaledTime(), seconds});
}

void Toasts::frameUpdate() {
  const double now = world().time().unscaledTime();
  size_t kept = 0;
  for (size_t i = 0; i < shown_.size(); ++i) {
    const double left = entries_[i].seconds - (now - entries_[i].shownAt);
    // Clock sums of frame times must not keep a toast a frame too long.
    if (left <= 1e-9) continue;
    if (kept != i) {
      shown_[kept] = std::move(shown_[i]);
      entries_[kept] = entries_[i];
    }
    shown_[kept].secondsLeft = left;
    ++kept;
  }
  shown_.resize(kept);
  entries_.resize(kept);
}

}  // namespace cc
