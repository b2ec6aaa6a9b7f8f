#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Image;

// The main menu: the title drops in, the buttons flip into place, the small
// round buttons appear, and the menu offers play, settings, more games,
// achievements, leaderboards and a quit confirmation.
class MainMenu : public Component {
  CC_COMPONENT(MainMenu)
 public:
  static void describe(ClassBuilder<MainMenu>& c);

  Ref<GameObject> title;
  std::vector<Ref<GameObject>> MainButtons;
  // Each carries a CanvasGroup whose alpha the menu raises to 1.
  std::vector<Ref<Image>> fadeButtons;
  // Hidden by scaling it to 0 on all three axes, shown by scaling it to 1.
  Ref<GameObject> quitPage;
  Ref<Image> loadingBg;
  ClipPtr btnSound;

  void start() override;

  void LoadOnPlay();
  void LoadNext();
  void LoadOnSettings();
  void LoadSettings();
  void OnQuitNo();
  void QuitNo();
  void QuitYes();
  void MoreGames();
  void Achievement();
  void LeaderBoard();
  void FadeButtons();
  void FillAmountValue(float currentVal);
  void HandleauthenticationFailedEvent(std::string obj);
  void HandleauthenticationSucceededEvent(std::string obj);

 private:
  void setQuitPageScale(float scale);
  void swingButtonsIn();
  void dropTitleIn();
  void playClick() const;
  std::string btnSoundName() const;
};

}  // namespace cc
