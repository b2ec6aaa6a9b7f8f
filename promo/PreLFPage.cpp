/*
 * Puts a popup in front of the level-failed one and hands over to it when the player closes it.
 * Opening reports the page to the ad manager, turns the object on and slides the panel to the
 * position saved on waking. The other two buttons only hide the page.
 */
#include "promo/PreLFPage.h"

#include "platform/core/World.h"
#include "promo/AdManager.h"
#include "promo/LevelFailSample.h"
#include "promo/PopUpSlide.h"

namespace cc {

void PreLFPage::describe(ClassBuilder<PreLFPage>& c) {
  c.field("PopUp", &PreLFPage::PopUp)
      .field("levelFailPopUp", &PreLFPage::levelFailPopUp)
      .op("Open", &PreLFPage::Open)
      .op("CloseClick", &PreLFPage::CloseClick)
      .op("WatchVideoClick", &PreLFPage::WatchVideoClick)
      .op("ContinueClick", &PreLFPage::ContinueClick);
}

void PreLFPage::awake() {
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  gameObject().setActive(false);
}

void PreLFPage::Open() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    ads->RunActions(PageType::PreLF, 1, 0);
  }
  gameObject().setActive(true);
  if (GameObject* popUp = require(PopUp, "PopUp")) slideInFromAbove(world(), *popUp, popUpRest_);
}

void PreLFPage::CloseClick() {
  // Hidden before the next popup opens, so the two are not shown together.
  gameObject().setActive(false);
  if (LevelFailSample* failed = require(levelFailPopUp, "levelFailPopUp")) failed->Open();
}

void PreLFPage::WatchVideoClick() {
  gameObject().setActive(false);
}

void PreLFPage::ContinueClick() {
  gameObject().setActive(false);
}

}  // namespace cc
