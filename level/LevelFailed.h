#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Text;

// The level-failed screen: swings its buttons in, shows the coin balance and
// score, and offers the same level again (through the loading screen), the
// garage, or the maker's other games.
class LevelFailed : public Component {
  CC_COMPONENT(LevelFailed)
 public:
  static void describe(ClassBuilder<LevelFailed>& c);

  Ref<Text> totalCoinsTxt;
  Ref<Text> totalScoreTxt;
  Ref<GameObject> homeBtn;
  Ref<GameObject> retryBtn;
  Ref<GameObject> mgBtn;
  ClipPtr btnSound;
  // Whose games the more-games button searches the store for.
  std::string publisherName = "CoasterConductorStudio";

  void start() override;

  void ShowAd();
  void RetryGame();
  void OnRetry();
  void GoToHome();
  void OnHome();
  void MoreGames();

 private:
  void showResults();
  void playClick() const;
  std::string btnSoundName() const;
};

}  // namespace cc
