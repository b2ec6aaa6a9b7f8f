/*
 * Drives the sound switch and the exits of the settings screen. The stored sound key is the
 * lasting state: start draws the switch from it, and MusicOn and MusicOff redraw, save the new
 * value and then start or stop the menu music. Leaving covers the screen first and loads the next
 * scene after a short delay.
 */
#include "menus/Settings.h"

#include "menus/BgFade.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "promo/AdManager.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {
constexpr double kFadeToLoadDelay = 0.3;
constexpr int kSoundOn = 0;
constexpr int kSoundOff = 1;
}  // namespace

void Settings::describe(ClassBuilder<Settings>& c) {
  c.staticField("_instance", &Settings::_instance)
      .field("music_On", &Settings::music_On)
      .field("music_Off", &Settings::music_Off)
      .property("shownFace", &Settings::shownFace)
      .op("MusicOff", &Settings::MusicOff)
      .op("MusicOn", &Settings::MusicOn)
      .op("LoadBack", &Settings::LoadBack)
      .op("LoadHome", &Settings::LoadHome)
      .op("LoadMenu", &Settings::LoadMenu)
      .op("MoreGames", &Settings::MoreGames)
      .op("CheckButtons", &Settings::CheckButtons);
}

void Settings::start() {
  // The back key handler reaches this screen through _instance, so it has to be set here before
  // the key can work.
  _instance = this;
  CheckButtons();
}

void Settings::MusicOff() {
  showFace(false);
  world().store().setInt(keys::soundKey, kSoundOff);
  logSoundKey();
  // The face and the stored value are already changed by now, so the choice holds even when the
  // music source cannot be found.
  if (AudioSource* music = menuMusic()) music->stop();
}

void Settings::MusicOn() {
  showFace(true);
  world().store().setInt(keys::soundKey, kSoundOn);
  logSoundKey();
  if (AudioSource* music = menuMusic()) music->play();
}

void Settings::LoadBack() {
  fadeThenLoadMenu();
}

void Settings::LoadHome() {
  fadeThenLoadMenu();
}

void Settings::fadeThenLoadMenu() {
  BgFade::coverScreen(*this);
  // LoadMenu is called by name after the cover has had its time; calling it directly would cut to
  // the next scene.
  invoke("LoadMenu", kFadeToLoadDelay);
}

// Both ways out of settings lead to the garage, not to the main menu.
void Settings::LoadMenu() {
  world().loadScene(scenenames::kCoasterSelection);
}

void Settings::MoreGames() {
  log().info("more games call here");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

void Settings::CheckButtons() {
  KeyValueStore& store = world().store();
  // Any other stored value leaves the faces as the scene set them.
  if (store.getInt(keys::soundKey, kSoundOn) == kSoundOn) showFace(true);
  if (store.getInt(keys::soundKey, kSoundOn) == kSoundOff) showFace(false);
  logSoundKey();
}

void Settings::showFace(bool soundOn) {
  // Both references are checked before either is used, so one call reports both if both are
  // missing.
  Image* on = require(music_On, "music_On");
  Image* off = require(music_Off, "music_Off");
  if (on) on->setEnabled(soundOn);
  if (off) off->setEnabled(!soundOn);
}

void Settings::logSoundKey() {
  // Reads the value back from the store instead of taking it as an argument, so the log shows what
  // was really saved.
  log().info("current Sound Key" + std::to_string(world().store().getInt(keys::soundKey)));
}

AudioSource* Settings::menuMusic() {
  // The source belongs to another object, so it is looked up by name on each use and not kept.
  // Renaming that object breaks the link, and the report below shows it.
  GameObject* holder = world().find("MenuSoundBg");
  AudioSource* music = holder ? holder->getComponent<AudioSource>() : nullptr;
  if (!music) reportMissing("MenuSoundBg with its AudioSource");
  return music;
}

// Tells what the images show, not what the store holds, so the two can be compared. A missing
// image counts as not shown.
std::string Settings::shownFace() const {
  const Image* on = music_On.get();
  const Image* off = music_Off.get();
  const bool onShown = on && on->enabled();
  const bool offShown = off && off->enabled();
  if (onShown && offShown) return "both";
  if (onShown) return "on";
  if (offShown) return "off";
  return "none";
}

}  // namespace cc
