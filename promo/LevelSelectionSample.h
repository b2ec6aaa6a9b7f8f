#pragma once

#include "platform/core/Component.h"

namespace cc {

class Text;

// The demonstration level selection: its levels lead to the upgrade page.
class LevelSelectionSample : public Component {
  CC_COMPONENT(LevelSelectionSample)
 public:
  static void describe(ClassBuilder<LevelSelectionSample>& c);

  Ref<Text> CoinsTxt;

  void start() override;

  void BackClick();
  // Level `level` chosen: it becomes the demonstration's level.
  void LevelClick(int level);
  void WatchVideoClick();
  // Credits the demonstration's own balance.
  void AddCoins(int value);

 private:
  void showCoins();
};

}  // namespace cc
