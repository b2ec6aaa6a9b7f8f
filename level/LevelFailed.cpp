#include "level/LevelFailed.h"

#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

constexpr double kPageReportDelay = 0.1;
constexpr double kSwingSeconds = 1.5;

// The button starts edge-on (-90 degrees about its x axis, 0 about its y
// axis) and swings back to its designed rotation with an elastic overshoot.
void swingIn(const Component& screen, const Ref<GameObject>& button, const char* what,
             double delay) {
  GameObject* target = screen.require(button, what);
  if (!target) return;
  const glm::vec3 designed = target->transform().localEulerAngles();
  screen.world()
      .system<Tweens>()
      .rotateLocal(*target, {-90.0f, 0.0f, designed.z}, designed, kSwingSeconds)
      .delay(delay)
      .ease(Ease::ElasticOut);
}

void showNumber(const Component& screen, const Ref<Text>& label, const char* what, int value) {
  if (Text* text = screen.require(label, what)) text->setText(std::to_string(value));
}

}  // namespace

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
  world().time().setTimeScale(1.0f);
  btnSound = click::loadClip(world());
  swingIn(*this, homeBtn, "homeBtn", 0.1);
  swingIn(*this, retryBtn, "retryBtn", 0.6);
  swingIn(*this, mgBtn, "mgBtn", 0.3);
  showResults();
  invoke("ShowAd", kPageReportDelay);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
}

void LevelFailed::showResults() {
  KeyValueStore& store = world().store();
  showNumber(*this, totalCoinsTxt, "totalCoinsTxt", store.getInt(keys::totalMoney));
  showNumber(*this, totalScoreTxt, "totalScoreTxt", store.getInt(keys::totalScore));
}

void LevelFailed::ShowAd() {
  if (AdManager* ads = AdManager::instance.get()) {
    ads->RunActions(PageType::LF, world().store().getInt(keys::unlockLevels), 0);
  }
}

void LevelFailed::RetryGame() {
  click::playThen(*this, btnSound, "OnRetry");
}

// The same level again, through the loading screen.
void LevelFailed::OnRetry() {
  Loading::nextlevel = "Level" + std::to_string(LevelSelection::selectedLevel);
  world().loadScene("Loading");
}

void LevelFailed::GoToHome() {
  click::playThen(*this, btnSound, "OnHome");
}

void LevelFailed::OnHome() {
  world().loadScene("CoasterSelection");
}

void LevelFailed::MoreGames() {
  playClick();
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
