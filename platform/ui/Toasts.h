#pragma once

#include <string>
#include <vector>

#include "platform/core/Subsystem.h"

namespace cc {

// The short system messages on screen ("Video not ready to display"), kept
// for the renderer, oldest first. They count down in unscaled time, so a
// toast shown in a pause still goes away. The window's SystemServices::toast
// feeds them.
class Toasts : public Subsystem {
 public:
  // How long the system shows a short message.
  static constexpr double kShortSeconds = 2.0;

  struct Toast {
    std::string text;
    double secondsLeft = 0.0;
  };

  explicit Toasts(World& world) : Subsystem(world) {}

  void show(std::string text, double seconds = kShortSeconds);
  const std::vector<Toast>& shown() const { return shown_; }

  void frameUpdate() override;

 private:
  struct Entry {
    double shownAt = 0.0;
    double seconds = 0.0;
  };

  std::vector<Toast> shown_;
  std::vector<Entry> entries_;
};

}  // namespace cc
