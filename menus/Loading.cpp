/*
 * Opens the scene named in nextlevel asynchronously and draws the progress of that load. start
 * schedules NextScene, which stores the load handle; from then on update passes the handle's
 * progress to showProgress each frame. The bar and the label scale that progress by different
 * factors, so they do not reach full at the same moment.
 */
#include "menus/Loading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr double kNextSceneDelay = 0.1;
constexpr float kBarLead = 1.15f;
constexpr float kTextLead = 1.115f;
constexpr float kFullPercent = 100.0f;

// Exact halves go to the even neighbour (54.5 -> 54, 55.5 -> 56), whatever
// rounding mode the processor happens to be in.
float roundHalfToEven(float value) {
  const float below = std::floor(value);
  const float fraction = value - below;
  if (fraction > 0.5f) return below + 1.0f;
  if (fraction < 0.5f) return below;
  return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

}  // namespace

void Loading::describe(ClassBuilder<Loading>& c) {
  c.staticField("nextlevel", &Loading::nextlevel)
      .staticField("instance", &Loading::instance)
      .staticField("_instance", &Loading::_instance)
      .field("fillBar", &Loading::fillBar)
      .field("progressTxt", &Loading::progressTxt)
      .field("progressScaleValue", &Loading::progressScaleValue)
      .property("loadStarted", &Loading::loadStarted)
      .property("loadProgress", &Loading::loadProgress)
      .op("NextScene", &Loading::NextScene);
}

Loading* Loading::Instance(const World& world) {
  if (Loading* cached = _instance.get()) return cached;
  _instance = world.findObjectOfType<Loading>();
  return _instance.get();
}

float Loading::barFill(float progress) {
  // A progress of 0.5 fills 0.575 of the bar, and from about 0.87 on it is full.
  return std::clamp(progress * kBarLead, 0.0f, 1.0f);
}

std::string Loading::percentText(float progress) {
  // At 0.5 this gives 50, then 55.75 after the lead, shown as 56%. The label reads 100% from a
  // progress of about 0.892.
  const float percent = progress * 100.0f;
  return percentLabel(percent * kTextLead);
}

std::string Loading::percentLabel(float percent) {
  // Capped after rounding: a full load gives 111.5, which rounds to 112 and is shown as 100.
  const float shown = std::min(roundHalfToEven(percent), kFullPercent);
  return std::to_string(static_cast<int>(shown)) + "%";
}

void Loading::start() {
  instance = this;
  invoke("NextScene", kNextSceneDelay);
  progressScaleValue = 0.0f;
  // Filled in before NextScene reads it; the timer set above fires only later.
  if (nextlevel.empty()) nextlevel = scenenames::kMenu;
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
  if (AdManager* ads = AdManager::instance.get()) {
    ads->RunActions(PageType::LvlSelectionNew, world().store().getInt(keys::unlockLevels, 0), 0);
  }
}

void Loading::NextScene() {
  // Keeping the handle is what makes update begin to draw.
  AsyncOperationObj = world().loadSceneAsync(nextlevel);
}

void Loading::update() {
  // Nothing is drawn until the load has been started.
  if (AsyncOperationObj) showProgress(AsyncOperationObj->progress());
}

void Loading::showProgress(float progress) {
  progressScaleValue = barFill(progress);
  if (Image* bar = require(fillBar, "fillBar")) bar->setFillAmount(progressScaleValue);
  if (Text* label = require(progressTxt, "progressTxt")) label->setText(percentText(progress));
}

}  // namespace cc
