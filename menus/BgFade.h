#pragma once

#include "platform/core/Component.h"

namespace cc {

class Image;

// The full-screen overlay of a menu screen, on the object "BgFadeObj". It
// fades away as the screen opens and covers the screen again just before the
// screen loads the next one.
class BgFade : public Component {
  CC_COMPONENT(BgFade)
 public:
  static void describe(ClassBuilder<BgFade>& c);

  static inline Ref<BgFade> mee;

  Ref<Image> fadeBg;
  float fadeInTime = 0.5f;
  float fadeOutTime = 0.3f;

  void start() override;
  void FadeIn();
  void FadeOut();

  // The first half of a screen's fade-then-load: covers the screen with the
  // overlay on "BgFadeObj". A screen without one is reported through the
  // caller and changes scene uncovered.
  static void coverScreen(const Component& caller);

  // How opaque the overlay is now (0 clear, 1 covered).
  float overlayAlpha() const;
};

}  // namespace cc
