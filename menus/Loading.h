#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scenes.h"

namespace cc {

class Image;
class Text;
class World;

// The loading screen. Its static nextlevel names the scene it opens; whoever
// sends the player here writes it first ("Menu" when unset or empty). It
// starts the asynchronous load 0.1 s after it opens and shows the load's
// progress on a bar and as a percentage.
class Loading : public Component {
  CC_COMPONENT(Loading)
 public:
  static void describe(ClassBuilder<Loading>& c);

  static inline std::string nextlevel;
  static inline Ref<Loading> instance;
  static inline Ref<Loading> _instance;

  // The live loading controller: the cached one, else the first one in the
  // current scene (then cached). Null when the scene has none.
  static Loading* Instance(const World& world);

  // The bar runs ahead of the load so that it is full a little before the
  // scene switches: progress x 1.15, kept within 0..1.
  static float barFill(float progress);
  // The percentage as the player reads it: progress x 100 x 1.115 in 32-bit
  // floats, rounded half to even, capped at 100 so that the last frames of a
  // load never read above 100%.
  static std::string percentText(float progress);
  static std::string percentLabel(float percent);

  Ref<Image> fillBar;
  Ref<Text> progressTxt;
  std::shared_ptr<AsyncLoad> AsyncOperationObj;
  float progressScaleValue = 0.0f;

  void start() override;
  void update() override;

  void NextScene();
  // Draws the bar and the text for a load at `progress` (0..1).
  void showProgress(float progress);

 private:
  bool loadStarted() const { return AsyncOperationObj != nullptr; }
  float loadProgress() const { return AsyncOperationObj ? AsyncOperationObj->progress() : 0.0f; }
};

}  // namespace cc
