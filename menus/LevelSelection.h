#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameObject;
class Text;

// The level selection screen: 15 level buttons on a strip that slides
// between three pages. Levels up to the stored "unlockLevels" are open; a
// tap on an open one goes through the loading screen to its scene. Its
// static selectedLevel is the level chosen last in this run (0 until one is
// chosen); the level scenes set themselves up from it and completion
// advances it.
class LevelSelection : public Component {
  CC_COMPONENT(LevelSelection)
 public:
  static constexpr int kLastPage = 2;
  static constexpr float kPageSlideSeconds = 0.8f;

  static void describe(ClassBuilder<LevelSelection>& c);

  static inline int selectedLevel = 0;
  std::vector<Ref<GameObject>> levels;
  std::vector<Ref<GameObject>> levelsL;
  Ref<GameObject> allLevels;
  Ref<Text> totalCoinsTxt;
  ClipPtr btnSound;
  static inline Ref<LevelSelection> _instance;
  int indx = 0;
  std::vector<float> posses;

  void start() override;
  void update() override;

  void CheckLocks();
  void nextLevels();
  void preLevels();
  void LoadMenu();
  void LoadOnBack();
  void MoreGames();
  void SelectCurrentLevel();

 private:
  void openLevelButton(int index);
  void playClick() const;
  void slideToPage();
  std::string btnSoundName() const;

  // The page offset the strip was last sent to; a new slide starts only when
  // the page changes, so each slide runs its whole course.
  float slideTarget_ = 0.0f;
  bool sliding_ = false;
  // A per-frame step reports a missing scene part once, not every frame.
  ReportOnce missingSlide_;
};

}  // namespace cc
