/*
 * Runs the main menu: start hides the quit page, loads the click sound, starts the entrance
 * animations and reports the page to the ad manager. The button handlers then either act at once
 * or cover the screen and let a delayed call load the next scene. Ad features are optional, and
 * the menu works without their singletons. Missing widgets are reported and skipped, so one bad
 * reference does not stop the rest.
 */
#include "menus/MainMenu.h"

#include "menus/BgFade.h"
#include "menus/Loading.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr double kFadeToLoadDelay = 0.3;
constexpr double kButtonSwingSeconds = 1.5;
constexpr double kButtonSwingDelay = 1.5;
constexpr double kFadeButtonsDelay = 2.5;
constexpr double kTitleDropSeconds = 1.0;
constexpr float kTitleStartHeight = 152.0f;
// The score the menu reports with its page; the ad manager wants one.
constexpr int kMenuPageScore = 1500;

}  // namespace

void MainMenu::describe(ClassBuilder<MainMenu>& c) {
  c.field("title", &MainMenu::title)
      .field("MainButtons", &MainMenu::MainButtons)
      .field("fadeButtons", &MainMenu::fadeButtons)
      .field("quitPage", &MainMenu::quitPage)
      .field("loadingBg", &MainMenu::loadingBg)
      .property("btnSound", &MainMenu::btnSoundName)
      .op("LoadOnPlay", &MainMenu::LoadOnPlay)
      .op("LoadNext", &MainMenu::LoadNext)
      .op("LoadOnSettings", &MainMenu::LoadOnSettings)
      .op("LoadSettings", &MainMenu::LoadSettings)
      .op("OnQuitNo", &MainMenu::OnQuitNo)
      .op("QuitNo", &MainMenu::QuitNo)
      .op("QuitYes", &MainMenu::QuitYes)
      .op("MoreGames", &MainMenu::MoreGames)
      .op("Achievement", &MainMenu::Achievement)
      .op("LeaderBoard", &MainMenu::LeaderBoard)
      .op("FadeButtons", &MainMenu::FadeButtons)
      .op("FillAmountValue", &MainMenu::FillAmountValue)
      .op("HandleauthenticationFailedEvent", &MainMenu::HandleauthenticationFailedEvent)
      .op("HandleauthenticationSucceededEvent", &MainMenu::HandleauthenticationSucceededEvent);
}

void MainMenu::start() {
  // Done before anything else, so the quit page is not seen during the entrance.
  setQuitPageScale(0.0f);
  btnSound = click::loadClip(world());
  swingButtonsIn();
  // The method is named by a string, so renaming FadeButtons means changing this text and its op
  // in describe as well.
  invoke("FadeButtons", kFadeButtonsDelay);
  dropTitleIn();
  if (AdManager* ads = AdManager::instance.get()) {
    ads->RunActions(PageType::Menu, world().store().getInt(keys::unlockLevels, 0), kMenuPageScore);
  }
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
}

void MainMenu::swingButtonsIn() {
  Tweens& tweens = world().system<Tweens>();
  // The index is kept for the report, which then tells which entry of the list is empty.
  for (size_t i = 0; i < MainButtons.size(); ++i) {
    GameObject* button = MainButtons[i].get();
    if (!button) {
      reportMissing("MainButtons[" + std::to_string(i) + "]");
      continue;
    }
    // The scene's own angles are the target, so they are read before the tween is made. Only x
    // starts elsewhere: a button designed at (0, 0, 15) turns from (-90, 0, 15) back to (0, 0,
    // 15).
    const glm::vec3 designed = button->transform().localEulerAngles();
    tweens.rotateLocal(*button, {-90.0f, designed.y, designed.z}, designed, kButtonSwingSeconds)
        .delay(kButtonSwingDelay)
        .ease(Ease::ElasticOut);
  }
}

void MainMenu::dropTitleIn() {
  GameObject* heading = require(title, "title");
  if (!heading) return;
  // The designed place must be read before the title is lifted, or the tween would end where it
  // starts. Only the height changes; x and z stay as designed.
  const glm::vec3 designed = heading->transform().position();
  heading->transform().setPosition({designed.x, kTitleStartHeight, designed.z});
  world().system<Tweens>().move(*heading, designed, kTitleDropSeconds).ease(Ease::CubicOut);
}

void MainMenu::setQuitPageScale(float scale) {
  if (GameObject* page = require(quitPage, "quitPage")) {
    // Only the scale changes, so the page object stays active while hidden.
    page->transform().setLocalScale(glm::vec3(scale));
  }
}

void MainMenu::LoadOnPlay() {
  playClick();
  BgFade::coverScreen(*this);
  // The cover gets this delay to fade in before LoadNext replaces the scene.
  invoke("LoadNext", kFadeToLoadDelay);
}

void MainMenu::LoadNext() {
  world().loadScene(scenenames::kLevelSelection);
}

void MainMenu::LoadOnSettings() {
  playClick();
  BgFade::coverScreen(*this);
  invoke("LoadSettings", kFadeToLoadDelay);
}

void MainMenu::LoadSettings() {
  world().loadScene(scenenames::kSettings);
}

void MainMenu::OnQuitNo() {
  setQuitPageScale(1.0f);
}

void MainMenu::QuitNo() {
  setQuitPageScale(0.0f);
}

void MainMenu::QuitYes() {
  world().quit();
}

void MainMenu::MoreGames() {
  playClick();
  log().info("more games call here");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

void MainMenu::Achievement() {
  playClick();
  log().info("achivement call here");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

void MainMenu::LeaderBoard() {
  if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
  playClick();
  log().info("leaderboard call here");
}

void MainMenu::FadeButtons() {
  for (size_t i = 0; i < fadeButtons.size(); ++i) {
    Image* image = fadeButtons[i].get();
    // The group is looked up on the image's own object. An empty reference and an image without a
    // group both end in the same report.
    CanvasGroup* group = image ? image->gameObject().getComponent<CanvasGroup>() : nullptr;
    if (!group) {
      reportMissing("CanvasGroup of fadeButtons[" + std::to_string(i) + "]");
      continue;
    }
    group->setAlpha(1.0f);
  }
}

void MainMenu::FillAmountValue(float currentVal) {
  log().info("in");
  log().info(formatNumber(currentVal));
  if (Image* bar = require(loadingBg, "loadingBg")) bar->setFillAmount(currentVal);
  // Below 1 the call only moves the bar, so 0.4 draws 40 percent and returns; a value of 1 or more
  // goes on to start the load.
  if (currentVal < 1.0f) return;
  std::shared_ptr<AsyncLoad> load = world().loadSceneAsync(scenenames::kLevelSelection);
  // The Loading controller takes over the handle, which would otherwise be released when this
  // method returns.
  if (Loading* loading = Loading::Instance(world())) {
    loading->AsyncOperationObj = std::move(load);
  } else {
    reportMissing("a Loading controller to hold the load");
  }
}

void MainMenu::HandleauthenticationFailedEvent(std::string obj) {
  log().info("Authentication failed :: " + obj);
}

void MainMenu::HandleauthenticationSucceededEvent(std::string /*obj*/) {}

void MainMenu::playClick() const {
  click::play(*this, btnSound);
}

std::string MainMenu::btnSoundName() const {
  // An unset clip gives an empty name, so the property can be read before start has run.
  return btnSound ? btnSound->name() : "";
}

}  // namespace cc
