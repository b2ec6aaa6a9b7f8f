#pragma once

#include "platform/core/Component.h"

namespace cc {

class Button;
class LevelCompleteSample;
class PreLFPage;
class Text;

// The demonstration's level: two buttons end it as complete or as failed,
// after a pause in which they can't be pressed.
class InGameSample : public Component {
  CC_COMPONENT(InGameSample)
 public:
  static void describe(ClassBuilder<InGameSample>& c);

  static inline int CurrentLvl = 1;

  Ref<Text> LevelTxt;
  Ref<Button> LevelCompleteBtn;
  Ref<Button> LevelFailBtn;
  Ref<LevelCompleteSample> completePopUp;
  Ref<PreLFPage> preLevelFailedPopUp;

  void start() override;

  void EnableButtons();
  void LevelCompleteClick();
  void LevelFailClick();

 private:
  void setButtonsInteractable(bool interactable);
};

}  // namespace cc
