#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Text;

// The Level Complete coins counting up from the balance before the ride to
// the new one over about a second, with a tick at every step, so that the
// player sees what the ride earned. A show for the eyes only: it counts where
// a window draws the game (the window front end switches it on); anywhere
// else the figure is the final one from the first frame. When the count ends
// the label holds exactly the words the screen wrote into it.
class LevelCompleteCoinCount : public Component {
  CC_COMPONENT(LevelCompleteCoinCount)
 public:
  static void describe(ClassBuilder<LevelCompleteCoinCount>& c);

  static inline bool countsInWindow = false;
  static constexpr double kSeconds = 1.0;
  static constexpr int kSteps = 12;

  Ref<Text> label;

  void start() override;
  void update() override;

  // The figure shown `fraction` (0 to 1) of the way through the count.
  static int figureAt(int from, int to, double fraction);
  bool counting() const { return counting_; }

 private:
  void finish();

  ClipPtr tick_;
  std::string finalWords_;
  int from_ = 0;
  int to_ = 0;
  int stepShown_ = -1;
  double clock_ = 0.0;
  bool counting_ = false;
};

}  // namespace cc
