/*
 * Runs the garage screen: it shows one coaster model with its price, glides the camera to it,
 * sells it and leads on to the other scenes. Browsing moves indx, a position counted from 0, and
 * passes control to the LoadCurrentCart at that position. continueIndx, counted from 1, is the
 * coaster the camera, the purchase and Continue work on, while currentCoaster is the model last
 * shown by CheckCurrentIndx. Ownership and coins are read from the store whenever they are needed,
 * so the store is the one source for both.
 */
#include "menus/CoasterSlection.h"

#include <string>

#include "menus/LoadCurrentCart.h"
#include "platform/audio/Audio.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/store/Coins.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/ClickSound.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The garage camera glides: a blend of frame time x 3.5 towards the
// viewpoint, turning at most frame time x 100 degrees.
constexpr float kCameraBlendPerSecond = 3.5f;
// At 60 frames a second a frame covers about 3.5 / 60 = 5.8% of the remaining distance and turns
// at most 1.7 degrees.
constexpr float kCameraDegreesPerSecond = 100.0f;

// A list entry by index; a scene that lacks it gets an error line naming the
// entry, and the caller's step does nothing.
template <class T>
T* entryAt(const Component& owner, const std::vector<Ref<T>>& list, int index,
           const char* listName) {
  T* entry = index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
  if (!entry) owner.reportMissing(std::string(listName) + "[" + std::to_string(index) + "]");
  return entry;
}

// A missing object is reported under the given name and the step is skipped, so the rest of the
// caller still runs.
void setShown(const Component& owner, const Ref<GameObject>& object, const char* what, bool shown) {
  if (GameObject* target = owner.require(object, what)) target->setActive(shown);
}

// Coasters count from 1 and the lists from 0, hence the n - 1 wherever a list is indexed.
bool isCoasterNumber(int n) {
  return n >= 1 && n <= CoasterSlection::kCoasterCount;
}

}  // namespace

// The names given to click::playThen below, such as "OnContinue" and "LoadOnBack", are the op
// names registered here; rename both together.
void CoasterSlection::describe(ClassBuilder<CoasterSlection>& c) {
  c.staticField("currentCoaster", &CoasterSlection::currentCoaster)
      .field("totalCoinsTxt", &CoasterSlection::totalCoinsTxt)
      .staticField("_instance", &CoasterSlection::_instance)
      .field("allCarts", &CoasterSlection::allCarts)
      .field("continueBtn", &CoasterSlection::continueBtn)
      .field("buyBtn", &CoasterSlection::buyBtn)
      .field("shareBtn", &CoasterSlection::shareBtn)
      .field("watchVideoBtn", &CoasterSlection::watchVideoBtn)
      .field("allCost", &CoasterSlection::allCost)
      .field("allCoasterLocks", &CoasterSlection::allCoasterLocks)
      .field("Char1MovePos", &CoasterSlection::Char1MovePos)
      .field("Char2MovePos", &CoasterSlection::Char2MovePos)
      .field("Char3MovePos", &CoasterSlection::Char3MovePos)
      .field("Char4MovePos", &CoasterSlection::Char4MovePos)
      .field("Char5MovePos", &CoasterSlection::Char5MovePos)
      .field("Char6MovePos", &CoasterSlection::Char6MovePos)
      .field("CameraObj", &CoasterSlection::CameraObj)
      .property("btnSound", &CoasterSlection::btnSoundName)
      .field("curCart", &CoasterSlection::curCart)
      .field("PriceTexts", &CoasterSlection::PriceTexts)
      .field("indx", &CoasterSlection::indx)
      .field("continueIndx", &CoasterSlection::continueIndx)
      .field("ExitPage", &CoasterSlection::ExitPage)
      .property("continueAlpha", &CoasterSlection::continueAlpha)
      .op("nextLevels", &CoasterSlection::nextLevels)
      .op("preLevels", &CoasterSlection::preLevels)
      .op("CheckCurrentIndx", &CoasterSlection::CheckCurrentIndx)
      .op("ContinueGame", &CoasterSlection::ContinueGame)
      .op("OnContinue", &CoasterSlection::OnContinue)
      .op("LoadOnBack", &CoasterSlection::LoadOnBack)
      .op("LoadLevelSeletion", &CoasterSlection::LoadLevelSeletion)
      .op("GoToHome", &CoasterSlection::GoToHome)
      .op("LoadOnHome", &CoasterSlection::LoadOnHome)
      .op("LoadSettings", &CoasterSlection::LoadSettings)
      .op("BuyCoaster", &CoasterSlection::BuyCoaster)
      .op("MoreGames", &CoasterSlection::MoreGames)
      .op("ExitPageClick", &CoasterSlection::ExitPageClick)
      .op("Exitgame", &CoasterSlection::Exitgame)
      .op("LockAllCosasters", &CoasterSlection::LockAllCosasters);
}

void CoasterSlection::start() {
  reportPages();
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
  btnSound = click::loadClip(world());
  _instance = this;
  showBalance();
  // The first coaster is always owned.
  world().store().setString(keys::coaster(1), keys::owned);
  setShown(*this, buyBtn, "buyBtn", false);
  setShown(*this, shareBtn, "shareBtn", false);
  setShown(*this, watchVideoBtn, "watchVideoBtn", false);
  // 0 stands for no choice yet and becomes the first coaster, before the model, price and camera
  // use the number.
  if (continueIndx == 0) continueIndx = 1;
  CheckCurrentIndx(continueIndx);
}

void CoasterSlection::reportPages() {
  if (AdManager* ads = AdManager::instance.get()) ads->RunActions(PageType::Menu, 1, 0);
  // The first report may have sent the ad manager away.
  if (AdManager* ads = AdManager::instance.get()) {
    ads->RunActions(PageType::Upgrade, world().store().getInt(keys::unlockLevels), 0);
  }
}

// Reads the store afresh and keeps no copy, so it has to be called again after each change to the
// coins.
void CoasterSlection::showBalance() {
  if (Text* coins = require(totalCoinsTxt, "totalCoinsTxt")) {
    coins->setText(std::to_string(world().store().getInt(keys::totalMoney)));
  }
}

void CoasterSlection::update() {
  moveCameraTowardsViewpoint();
}

void CoasterSlection::moveCameraTowardsViewpoint() {
  if (!isCoasterNumber(continueIndx)) return;
  GameObject* viewpoint = viewpointOf(continueIndx);
  GameObject* camera = CameraObj.get();
  if (!viewpoint || !camera) {
    // This runs every frame, so a gap in the scene is reported once. When camera and viewpoint are
    // both missing, the camera is the one named.
    if (missingCamera_.firstTime()) {
      reportMissing(camera ? "Char" + std::to_string(continueIndx) + "MovePos" : "CameraObj");
    }
    return;
  }
  const auto frameTime = static_cast<float>(world().time().deltaTime());
  Transform& from = camera->transform();
  const Transform& to = viewpoint->transform();
  // The blend factor passes 1 in a frame longer than about 0.29 s, hence the clamped form, which
  // keeps the camera from overshooting.
  from.setPosition(lerpClamped(from.position(), to.position(), frameTime * kCameraBlendPerSecond));
  from.setRotation(
      rotateTowards(from.rotation(), to.rotation(), frameTime * kCameraDegreesPerSecond));
}

// The number must be from 1 to kCoasterCount; the array is indexed unchecked, so the caller tests
// it first.
GameObject* CoasterSlection::viewpointOf(int coaster) const {
  const Ref<GameObject>* viewpoints[kCoasterCount] = {&Char1MovePos, &Char2MovePos, &Char3MovePos,
                                                      &Char4MovePos, &Char5MovePos, &Char6MovePos};
  return viewpoints[coaster - 1]->get();
}

// Stops at the last position instead of wrapping round; a press at the end selects the same entry
// again.
void CoasterSlection::nextLevels() {
  indx = std::min(indx + 1, kLastBrowsePosition);
  selectBrowsePosition();
}

void CoasterSlection::preLevels() {
  indx = std::max(indx - 1, 0);
  selectBrowsePosition();
}

void CoasterSlection::selectBrowsePosition() {
  if (LoadCurrentCart* entry = entryAt(*this, curCart, indx, "curCart")) entry->CheckIndx();
}

// For n = 3 it shows allCarts[2] and sets currentCoaster to 3. A number out of range, or one
// without a model, leaves the model and currentCoaster as they were.
void CoasterSlection::CheckCurrentIndx(int n) {
  if (isCoasterNumber(n)) {
    // Checked before anything is hidden, so a missing entry leaves the previous model in view
    // instead of an empty garage.
    if (entryAt(*this, allCarts, n - 1, "allCarts")) {
      for (const Ref<GameObject>& model : allCarts) {
        if (GameObject* shown = model.get()) shown->setActive(false);
      }
      allCarts[n - 1].get()->setActive(true);
      currentCoaster = n;
    }
  }
  // Goes by currentCoaster, not n, so the price matches the model in view even when n was refused.
  if (GameObject* price = entryAt(*this, PriceTexts, currentCoaster - 1, "PriceTexts")) {
    for (const Ref<GameObject>& label : PriceTexts) {
      if (GameObject* shown = label.get()) shown->setActive(false);
    }
    price->setActive(true);
  }
}

bool CoasterSlection::isOwned(int coaster) const {
  return world().store().getString(keys::coaster(coaster)) == keys::owned;
}

// Gives 0 as well when the button or its Image is missing.
float CoasterSlection::continueAlpha() const {
  const GameObject* button = continueBtn.get();
  const Image* image = button ? button->getComponent<Image>() : nullptr;
  return image ? image->alpha() : 0.0f;
}

// With a coaster not yet owned the press does nothing, not even a click sound.
void CoasterSlection::ContinueGame() {
  if (!isOwned(continueIndx)) return;
  click::playThen(*this, btnSound, "OnContinue");
}

void CoasterSlection::OnContinue() {
  world().loadScene(scenenames::kLevelSelection);
}

// Opens the same scene as OnContinue, but its button, LoadLevelSeletion, asks for no ownership.
void CoasterSlection::LoadOnBack() {
  world().loadScene(scenenames::kLevelSelection);
}

void CoasterSlection::LoadLevelSeletion() {
  click::playThen(*this, btnSound, "LoadOnBack");
}

void CoasterSlection::GoToHome() {
  click::playThen(*this, btnSound, "LoadOnHome");
}

void CoasterSlection::LoadOnHome() {
  world().loadScene(scenenames::kMenu);
}

void CoasterSlection::LoadSettings() {
  world().loadScene(scenenames::kSettings);
}

void CoasterSlection::BuyCoaster() {
  log().info("buy coaster " + std::to_string(continueIndx));
  // The range test comes first because the number then indexes allCost, and an owned coaster must
  // not be charged again.
  if (!isCoasterNumber(continueIndx) || isOwned(continueIndx)) return;
  if (continueIndx - 1 >= static_cast<int>(allCost.size())) {
    reportMissing("allCost[" + std::to_string(continueIndx - 1) + "]");
    return;
  }
  KeyValueStore& store = world().store();
  const int price = allCost[continueIndx - 1];
  // A balance equal to the price is enough: 3000 coins buy a coaster for 3000 and leave 0.
  if (store.getInt(keys::totalMoney) < price) return;

  log().info("buy now" + std::to_string(continueIndx));
  {
    // The car and its price are saved together: never a car owned but not paid for.
    const StoreTransaction purchase(store);
    store.setString(keys::coaster(continueIndx), keys::owned);
    CheckCurrentIndx(continueIndx);
    setShown(*this, buyBtn, "buyBtn", false);
    addIntSaturating(store, keys::totalMoney, -price);
  }
  // Comes after the block, when the transaction object is gone and the coins have been deducted.
  showBalance();
  // By now the purchase is done, so a missing lock object is reported without undoing it.
  if (GameObject* lock = entryAt(*this, allCoasterLocks, continueIndx - 1, "allCoasterLocks")) {
    lock->setActive(false);
  }
}

void CoasterSlection::MoreGames() {
  playClick();
  if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

void CoasterSlection::ExitPageClick() {
  setShown(*this, ExitPage, "ExitPage", true);
  // The ad adapter would show an ad of the engine vendor's network here; the
  // game runs without an adapter until the framework brings one.
}

// True quits the game; false just closes the page that ExitPageClick opened.
void CoasterSlection::Exitgame(bool exit) {
  if (exit) {
    world().quit();
  } else {
    setShown(*this, ExitPage, "ExitPage", false);
  }
}

// Starts at 2 because start() marks coaster 1 as owned each time. Only the saved ownership changes
// here; the lock objects and the model in view stay as they are.
void CoasterSlection::LockAllCosasters() {
  const StoreTransaction lockAll(world().store());
  for (int coaster = 2; coaster <= kCoasterCount; ++coaster) {
    world().store().setString(keys::coaster(coaster), keys::notOwned);
  }
}

void CoasterSlection::playClick() const {
  click::play(*this, btnSound);
}

// Empty while no clip is held, as before start() has loaded it.
std::string CoasterSlection::btnSoundName() const {
  return btnSound ? btnSound->name() : "";
}

}  // namespace cc
