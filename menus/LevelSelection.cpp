/*
 * Runs the level selection scene: it opens the buttons of unlocked levels at start and slides the
 * button strip to the page in view. The page methods only change indx; update compares that page's
 * offset with the last one sent and starts a tween when they differ. Going back takes two steps, a
 * screen cover and then a delayed scene load.
 */
#include "menus/LevelSelection.h"

#include <algorithm>
#include <string>

#include "menus/BgFade.h"
#include "menus/LoadCurrentLevel.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {
constexpr double kFadeToLoadDelay = 0.3;
}  // namespace

void LevelSelection::describe(ClassBuilder<LevelSelection>& c) {
  c.staticField("selectedLevel", &LevelSelection::selectedLevel)
      .field("levels", &LevelSelection::levels)
      .field("levelsL", &LevelSelection::levelsL)
      .field("allLevels", &LevelSelection::allLevels)
      .field("totalCoinsTxt", &LevelSelection::totalCoinsTxt)
      .property("btnSound", &LevelSelection::btnSoundName)
      .staticField("_instance", &LevelSelection::_instance)
      .field("indx", &LevelSelection::indx)
      .field("posses", &LevelSelection::posses)
      .op("CheckLocks", &LevelSelection::CheckLocks)
      .op("nextLevels", &LevelSelection::nextLevels)
      .op("preLevels", &LevelSelection::preLevels)
      .op("LoadMenu", &LevelSelection::LoadMenu)
      .op("LoadOnBack", &LevelSelection::LoadOnBack)
      .op("MoreGames", &LevelSelection::MoreGames)
      .op("SelectCurrentLevel", &LevelSelection::SelectCurrentLevel);
}

void LevelSelection::start() {
  KeyValueStore& store = world().store();
  // Reported before the first-visit fix below: a fresh install reports 0.
  if (AdManager* ads = AdManager::instance.get()) {
    ads->RunActions(PageType::LvlSelection, store.getInt(keys::unlockLevels), 0);
  }
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
  _instance = this;
  btnSound = click::loadClip(world());
  if (Text* coins = require(totalCoinsTxt, "totalCoinsTxt")) {
    coins->setText(std::to_string(store.getInt(keys::totalMoney)));
  }
  log().info("time " + formatNumber(world().time().timeScale()));
  // Level 1 is always open.
  if (store.getInt(keys::unlockLevels) == 0) store.setInt(keys::unlockLevels, 1);
  // Has to follow the first-visit fix, because a stored 0 would open no button at all.
  CheckLocks();
}

void LevelSelection::CheckLocks() {
  const int unlocked = world().store().getInt(keys::unlockLevels);
  const int buttons = static_cast<int>(levels.size());
  // A stored 3 opens indices 0, 1 and 2. A stored count above the number of buttons stops at the
  // last button.
  for (int i = 0; i < unlocked && i < buttons; ++i) openLevelButton(i);
}

// Hides the levelsL object, then enables the button's tap handler and collider. Each missing part
// is reported by itself, and only a missing button ends the work early, since the last two parts
// are looked up on it.
void LevelSelection::openLevelButton(int index) {
  const std::string number = std::to_string(index);
  if (index < static_cast<int>(levelsL.size()) && levelsL[index].get()) {
    levelsL[index].get()->setActive(false);
  } else {
    reportMissing("levelsL[" + number + "]");
  }
  // Needs no range check, because CheckLocks keeps the index below the size of levels; levelsL may
  // be shorter and is checked above.
  GameObject* button = levels[index].get();
  if (!button) {
    reportMissing("levels[" + number + "]");
    return;
  }
  if (auto* tapHandler = button->getComponent<LoadCurrentLevel>()) {
    tapHandler->setEnabled(true);
  } else {
    reportMissing("LoadCurrentLevel on levels[" + number + "]");
  }
  if (auto* tapArea = button->getComponent<BoxCollider>()) {
    tapArea->setEnabled(true);
  } else {
    reportMissing("BoxCollider on levels[" + number + "]");
  }
}

void LevelSelection::update() {
  slideToPage();
}

void LevelSelection::slideToPage() {
  GameObject* strip = allLevels.get();
  const bool pageKnown = indx >= 0 && indx < static_cast<int>(posses.size());
  if (!strip || !pageKnown) {
    if (missingSlide_.firstTime()) {
      reportMissing(strip ? "posses[" + std::to_string(indx) + "]" : "allLevels");
    }
    return;
  }
  const float target = posses[indx];
  // Exact float comparison is enough here, as slideTarget_ is a copy of a posses entry. The
  // sliding_ flag lets the first slide through even when its target equals the initial 0.
  if (sliding_ && target == slideTarget_) return;
  // Taken from the present position so that the tween changes x and keeps y and z.
  glm::vec3 destination = strip->transform().localPosition();
  destination.x = target;
  world()
      .system<Tweens>()
      .move(*strip, destination, kPageSlideSeconds, TweenSpace::Local)
      .ease(Ease::ExpoOut);
  slideTarget_ = target;
  sliding_ = true;
}

void LevelSelection::nextLevels() {
  // Stops at the last page: 1 becomes 2, and 2 stays 2.
  indx = std::min(indx + 1, kLastPage);
}

void LevelSelection::preLevels() {
  log().info("pre");
  indx = std::max(indx - 1, 0);
}

void LevelSelection::LoadMenu() {
  playClick();
  BgFade::coverScreen(*this);
  invoke("LoadOnBack", kFadeToLoadDelay);
}

void LevelSelection::LoadOnBack() {
  world().loadScene(scenenames::kCoasterSelection);
}

void LevelSelection::MoreGames() {
  playClick();
  if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

void LevelSelection::SelectCurrentLevel() {
  log().info("Select");
}

void LevelSelection::playClick() const {
  click::play(*this, btnSound);
}

std::string LevelSelection::btnSoundName() const {
  // Without a clip the property reads as an empty name.
  return btnSound ? btnSound->name() : "";
}

}  // namespace cc
