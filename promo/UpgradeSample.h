#pragma once

#include "platform/core/Component.h"

namespace cc {

class Text;

// The demonstration upgrade page: its car leads into the in-game page.
class UpgradeSample : public Component {
  CC_COMPONENT(UpgradeSample)
 public:
  static void describe(ClassBuilder<UpgradeSample>& c);

  Ref<Text> CoinsTxt;

  void start() override;

  void BackClick();
  void CarClick();
  void WatchVideoClick();
  // Credits the demonstration's own balance.
  void AddCoins(int value);

 private:
  void showCoins();
};

}  // namespace cc
