/*
 * Runs the rating popup from stars to reward. Open resets the page, StarClick chooses which of the
 * two buttons shows, and a click on that button saves the flag, raises the rated event and closes
 * the page. awake has to run before Open, since it records the place the popup slides to.
 */
#include "social/RatePage.h"

#include <string>

#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/PopUpSlide.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

constexpr const char* kStorePage = "market://details?id=";
constexpr float kRatePayDelay = 2.0f;
// From this many stars on the player is sent to the store.
constexpr int kStarsForTheStore = 4;

}  // namespace

void RatePage::describe(ClassBuilder<RatePage>& c) {
  c.staticField("instance", &RatePage::instance)
      .field("PopUp", &RatePage::PopUp)
      .field("FillStars", &RatePage::FillStars)
      .field("RateBtn", &RatePage::RateBtn)
      .field("ThankYouBtn", &RatePage::ThankYouBtn)
      .field("Desc", &RatePage::Desc)
      .property("isShown", &RatePage::isShown)
      .op("Open", &RatePage::Open)
      .op("Close", &RatePage::Close)
      .op("StarClick", &RatePage::StarClick)
      .op("RateClick", &RatePage::RateClick)
      .op("ThankYouClick", &RatePage::ThankYouClick);
}

void RatePage::awake() {
  instance = this;
  // Read before any slide moves the popup, so every opening ends at the same place.
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  gameObject().setActive(false);
}

void RatePage::Open() {
  gameObject().setActive(true);
  // Stars lit at the last opening are put out here, because StarClick only ever lights them.
  for (size_t i = 0; i < FillStars.size(); ++i) {
    if (GameObject* star = require(FillStars[i], "FillStars[" + std::to_string(i) + "]")) {
      star->setActive(false);
    }
  }
  // Both buttons stay hidden until a star is tapped.
  showButton(ThankYouBtn, "ThankYouBtn", false);
  showButton(RateBtn, "RateBtn", false);
  AdManager* manager = AdManager::instance.get();
  // Without a manager or a description the text stays as it is.
  if (manager && !manager->RateDesc.empty()) {
    if (Text* desc = require(Desc, "Desc")) desc->setText(manager->RateDesc);
  }
  if (GameObject* popUp = require(PopUp, "PopUp")) slideInFromAbove(world(), *popUp, popUpRest_);
}

// A count of 4 lights indexes 0 to 3 and shows the store button; 3 lights 0 to 2 and shows the
// thank-you button. A count above the list's size lights them all and stops there.
void RatePage::StarClick(int StarCount) {
  // Hidden first because the player may change the choice: five stars and then two must swap the
  // store button for the thank-you one.
  showButton(RateBtn, "RateBtn", false);
  showButton(ThankYouBtn, "ThankYouBtn", false);
  // Stars at or above the count keep what they showed: five stars, then
  // two, leave the last three lit.
  for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i) {
    if (GameObject* star = require(FillStars[i], "FillStars[" + std::to_string(i) + "]")) {
      star->setActive(true);
    }
  }
  if (StarCount >= kStarsForTheStore) {
    showButton(RateBtn, "RateBtn", true);
  } else {
    showButton(ThankYouBtn, "ThankYouBtn", true);
  }
}

void RatePage::RateClick() {
  // Saved on the tap, before the store opens, so it records the click and not a rating actually
  // left there.
  world().store().setString(keys::isRated, "true");
  world().services().openUrl(kStorePage + world().services().applicationId());
  // The ad manager is optional: without it the rating is recorded unpaid.
  AdManager* manager = AdManager::instance.get();
  if (manager && manager->RateCoins > 0) {
    manager->startAddCoinsWithDelay(kRatePayDelay, manager->RateCoins, RewardDescType::Rating);
  }
  // The flag is already saved at this point, so a listener that reads it finds the game rated.
  if (RateSuccessCallBack.hasSubscribers()) RateSuccessCallBack.raise();
  Close();
}

void RatePage::ThankYouClick() {
  world().store().setString(keys::isRated, "true");
  if (RateSuccessCallBack.hasSubscribers()) RateSuccessCallBack.raise();
  Close();
}

void RatePage::Close() {
  gameObject().setActive(false);
}

bool RatePage::isShown() const {
  return gameObject().activeSelf();
}

void RatePage::showButton(Ref<GameObject>& button, const char* name, bool shown) {
  if (GameObject* object = require(button, name)) object->setActive(shown);
}

}  // namespace cc
