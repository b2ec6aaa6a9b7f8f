/*
 * Shows the saved totals after a failed ride and offers a retry, the garage or the store. start()
 * sets the clock running, prepares the click sound and the buttons, fills the labels and schedules
 * ShowAd. RetryGame and GoToHome play the click first and pass on the name of the op that loads
 * the next scene, so those names must match the ones registered in describe.
 */
#include "level/LevelFailed.h"

#include "level/ResultScreen.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

void LevelFailed::describe(ClassBuilder<LevelFailed>& c) {
  c.field("totalCoinsTxt", &LevelFailed::totalCoinsTxt)
      .field("totalScoreTxt", &LevelFailed::totalScoreTxt)
      .field("homeBtn", &LevelFailed::homeBtn)
      .field("retryBtn", &LevelFailed::retryBtn)
      .field("mgBtn", &LevelFailed::mgBtn)
      .property("btnSound", &LevelFailed::btnSoundName)
      .field("publisherName", &LevelFailed::publisherName)
      .op("ShowAd", &LevelFailed::ShowAd)
      .op("RetryGame", &LevelFailed::RetryGame)
      .op("OnRetry", &LevelFailed::OnRetry)
      .op("GoToHome", &LevelFailed::GoToHome)
      .op("OnHome", &LevelFailed::OnHome)
      .op("MoreGames", &LevelFailed::MoreGames);
}

void LevelFailed::start() {
  // Set before the delayed ShowAd is scheduled, since that delay doesn't pass while the time scale
  // is 0.
  world().time().setTimeScale(1.0f);
  btnSound = click::loadClip(world());
  resultscreen::swingIn(
      *this, {{homeBtn, "homeBtn", 0.1}, {retryBtn, "retryBtn", 0.6}, {mgBtn, "mgBtn", 0.3}});
  showResults();
  invoke("ShowAd", resultscreen::kPageReportDelay);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
}

void LevelFailed::showResults() {
  KeyValueStore& store = world().store();
  resultscreen::showNumber(*this, totalCoinsTxt, "totalCoinsTxt", store.getInt(keys::totalMoney));
  resultscreen::showNumber(*this, totalScoreTxt, "totalScoreTxt", store.getInt(keys::totalScore));
}

void LevelFailed::ShowAd() {
  if (AdManager* ads = AdManager::instance.get()) {
    // The last argument is the score: a failed ride reports 0, where the complete screen reports
    // its fixed figure.
    ads->RunActions(PageType::LF, world().store().getInt(keys::unlockLevels), 0);
  }
}

void LevelFailed::RetryGame() {
  click::playThen(*this, btnSound, "OnRetry");
}

// The same level again, through the loading screen.
void LevelFailed::OnRetry() {
  // The target is a static, so it survives the change of scene. It is set before the load so that
  // the loading screen can't start with an older target.
  Loading::nextlevel = scenenames::level(LevelSelection::selectedLevel);
  world().loadScene(scenenames::kLoading);
}

void LevelFailed::GoToHome() {
  click::playThen(*this, btnSound, "OnHome");
}

void LevelFailed::OnHome() {
  world().loadScene(scenenames::kCoasterSelection);
}

void LevelFailed::MoreGames() {
  playClick();
  // Android's store app answers this scheme, and the pub: prefix narrows the search to one
  // publisher. The name is a registered field, so a scene can supply another.
  world().services().openUrl("market://search?q=pub:" + publisherName);
  log().info("more games call here");
}

void LevelFailed::playClick() const {
  click::play(*this, btnSound);
}

std::string LevelFailed::btnSoundName() const {
  return btnSound ? btnSound->name() : "";
}

}  // namespace cc
