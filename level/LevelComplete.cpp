/*
 * Shows the outcome of a completed ride and leads the player onward. start() sets the clock
 * running, swings the buttons in, fills the labels and schedules the page report; after that the
 * code runs on button presses. ContinueGame and GoToHome only play the click and name the op that
 * then changes the scene, OnRetry and OnHome. The coin balance and total score come from the saved
 * store, while the ride's own score comes from a static of GameManager, which outlives the level
 * scene.
 */
#include "level/LevelComplete.h"

#include "level/GameManager.h"
#include "level/ResultScreen.h"
#include "menus/LevelSelection.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The score this page reports (and the leaderboard receives) is fixed.
constexpr int kReportedScore = 1500;
// Up to level 9 the game continues in level selection; from the tenth level
// on it shows the garage first.
constexpr int kFirstLevelAfterGarage = 10;

}  // namespace

// The delayed calls below find their target by these op names: "ShowAd" for invoke, "OnRetry" and
// "OnHome" for click::playThen. A name changed here has to change there too.
void LevelComplete::describe(ClassBuilder<LevelComplete>& c) {
  c.field("totalCoinsTxt", &LevelComplete::totalCoinsTxt)
      .field("levelScoreTxt", &LevelComplete::levelScoreTxt)
      .field("totalScoreTxt", &LevelComplete::totalScoreTxt)
      .field("homeBtn", &LevelComplete::homeBtn)
      .field("shareBtn", &LevelComplete::shareBtn)
      .field("continueBtn", &LevelComplete::continueBtn)
      .field("mgBtn", &LevelComplete::mgBtn)
      .property("btnSound", &LevelComplete::btnSoundName)
      .op("ShowAd", &LevelComplete::ShowAd)
      .op("ContinueGame", &LevelComplete::ContinueGame)
      .op("OnRetry", &LevelComplete::OnRetry)
      .op("GoToHome", &LevelComplete::GoToHome)
      .op("OnHome", &LevelComplete::OnHome)
      .op("MoreGames", &LevelComplete::MoreGames)
      .op("ShareNow", &LevelComplete::ShareNow)
      .op("Replay", &LevelComplete::Replay);
}

void LevelComplete::start() {
  // The ShowAd call scheduled below waits in game time, so the clock must not stand at scale 0
  // here.
  world().time().setTimeScale(1.0f);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
  btnSound = click::loadClip(world());
  // The delays set the order of entrance, not the list: mgBtn at 0.4 s swings in before
  // continueBtn at 0.6 s.
  resultscreen::swingIn(*this, {{homeBtn, "homeBtn", 0.1},
                                {shareBtn, "shareBtn", 0.2},
                                {continueBtn, "continueBtn", 0.6},
                                {mgBtn, "mgBtn", 0.4}});
  showResults();
  log().info("unlocked levels  " + std::to_string(world().store().getInt(keys::unlockLevels)));
  invoke("ShowAd", resultscreen::kPageReportDelay);
}

void LevelComplete::showResults() {
  KeyValueStore& store = world().store();
  resultscreen::showNumber(*this, totalCoinsTxt, "totalCoinsTxt", store.getInt(keys::totalMoney));
  resultscreen::showNumber(*this, levelScoreTxt, "levelScoreTxt", GameManager::levelScore);
  resultscreen::showNumber(*this, totalScoreTxt, "totalScoreTxt", store.getInt(keys::totalScore));
}

void LevelComplete::ShowAd() {
  // Without an ad manager the report is dropped silently; MoreGames uses require instead, because
  // its button can do nothing without one.
  if (AdManager* ads = AdManager::instance.get()) {
    ads->RunActions(PageType::LC, world().store().getInt(keys::unlockLevels), kReportedScore);
  }
}

void LevelComplete::ContinueGame() {
  click::playThen(*this, btnSound, "OnRetry");
}

// The selected level number already names the next level here.
void LevelComplete::OnRetry() {
  // Completing level 8 leaves 9 selected, and 9 < 10 opens level selection; completing level 9
  // leaves 10 selected, so the garage comes first.
  world().loadScene(LevelSelection::selectedLevel < kFirstLevelAfterGarage
                        ? scenenames::kLevelSelection
                        : scenenames::kCoasterSelection);
}

void LevelComplete::GoToHome() {
  click::playThen(*this, btnSound, "OnHome");
}

void LevelComplete::OnHome() {
  world().loadScene(scenenames::kCoasterSelection);
}

void LevelComplete::MoreGames() {
  playClick();
  log().info("more games call here");
  // This button relies on the ad manager, which opens the maker's store page.
  if (AdManager* ads = require(AdManager::instance, "AdManager")) ads->ShowMoreGames();
}

void LevelComplete::ShareNow() {
  playClick();
  log().info("share call here");
}

void LevelComplete::Replay() {
  world().loadScene(scenenames::level(LevelSelection::selectedLevel));
}

void LevelComplete::playClick() const {
  click::play(*this, btnSound);
}

std::string LevelComplete::btnSoundName() const {
  return btnSound ? btnSound->name() : "";
}

}  // namespace cc
