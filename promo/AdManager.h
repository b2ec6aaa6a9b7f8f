#pragma once

#include "platform/core/Component.h"
#include "promo/PageType.h"

namespace cc {

// The advertising framework's manager. It lives in the start scene and keeps
// itself across scene loads; screens report the page they show to it. The
// game treats it as optional: every caller checks `instance` first.
//
// This is the game-facing surface only; the framework fills it in.
class AdManager : public Component {
  CC_COMPONENT(AdManager)
 public:
  static void describe(ClassBuilder<AdManager>& c);

  static inline Ref<AdManager> instance;

  void awake() override;
  void RunActions(PageType page, int level, int score);
  void ShowMoreGames();
  void ShowAchievements();
  void ShowLeaderBoards();
};

}  // namespace cc
