#pragma once

#include <memory>
#include <string>

namespace cc {

// A sound the game can play: its resource name and how long it lasts. The
// headless model never decodes audio; a window front end maps the name to
// the samples it plays.
class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds)
      : name_(std::move(name)), length_(lengthSeconds > 0.0 ? lengthSeconds : 0.0) {}

  const std::string& name() const { return name_; }
  double length() const { return length_; }

 private:
  std::string name_;
  double length_;
};

// Clips are shared by the library and every source that holds them.
using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cc
