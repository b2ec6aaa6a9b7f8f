#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Text;

// The level-complete screen. The level controller has already written the
// coins, score and unlocked level and advanced the selected level number;
// this screen swings its buttons in, shows the results and leads on.
class LevelComplete : public Component {
  CC_COMPONENT(LevelComplete)
 public:
  static void describe(ClassBuilder<LevelComplete>& c);

  Ref<Text> totalCoinsTxt;
  Ref<Text> levelScoreTxt;
  Ref<Text> totalScoreTxt;
  Ref<GameObject> homeBtn;
  Ref<GameObject> shareBtn;
  Ref<GameObject> continueBtn;
  Ref<GameObject> mgBtn;
  ClipPtr btnSound;

  void start() override;

  void ShowAd();
  void ContinueGame();
  void OnRetry();
  void GoToHome();
  void OnHome();
  void MoreGames();
  void ShareNow();
  void Replay();

 private:
  void showResults();
  void playClick() const;
  std::string btnSoundName() const;
};

}  // namespace cc
