/*
 * Shows one more-games tile at a time and moves to the next at each opening. CreateMGList puts the
 * ad manager's pictures on the tiles and sets the count at which the rotation wraps; Open hides
 * the tiles and lets SetMGList turn one on and store its index for the next time. Taps take their
 * link from the ad manager by index, apart from the rotation.
 */
#include "promo/LCMoreGames.h"

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "promo/AdManager.h"
#include "state/SavedKeys.h"

namespace cc {

void LCMoreGames::describe(ClassBuilder<LCMoreGames>& c) {
  c.staticField("instance", &LCMoreGames::instance)
      .field("MGList", &LCMoreGames::MGList)
      .field("IsCreatedMGList", &LCMoreGames::IsCreatedMGList)
      .field("MgListCount", &LCMoreGames::MgListCount)
      .property("isShown", &LCMoreGames::isShown)
      .property("shownTile", &LCMoreGames::shownTile)
      .op("CreateMGList", &LCMoreGames::CreateMGList)
      .op("Open", &LCMoreGames::Open)
      .op("Close", &LCMoreGames::Close)
      .op("SetMGList", &LCMoreGames::SetMGList)
      .op("MGBtnClick", &LCMoreGames::MGBtnClick);
}

void LCMoreGames::awake() {
  instance = this;
  IsCreatedMGList = false;
  gameObject().setActive(false);
}

void LCMoreGames::CreateMGList(int count) {
  const AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  MgListCount = count;
  // LCMoreGamesOpener waits for this flag when the entries were not known at its start.
  IsCreatedMGList = true;
  // More entries than tiles: the extra entries are not placed.
  for (size_t i = 0; i < manager->MgImgList.size() && i < MGList.size(); ++i) {
    GameObject* tile = MGList[i].get();
    Image* picture = tile ? tile->getComponent<Image>() : nullptr;
    if (!picture) {
      reportMissing("MGList[" + std::to_string(i) + "]");
      continue;
    }
    picture->setPicture(manager->MgImgList[i]);
  }
}

void LCMoreGames::Open() {
  const AdManager* manager = require(AdManager::instance, "AdManager");
  // With no pictures the panel stays as it is and the rotation does not advance.
  if (!manager || manager->MgImgList.empty()) return;
  gameObject().setActive(true);
  // SetMGList only turns a tile on, so without this the tile of the previous opening would stay
  // beside the new one.
  for (const Ref<GameObject>& tile : MGList) {
    if (GameObject* shown = tile.get()) shown->setActive(false);
  }
  SetMGList();
}

void LCMoreGames::SetMGList() {
  if (MGList.empty()) return;
  KeyValueStore& store = world().store();
  // Wide enough that no stored number overflows; a number below -1 (a
  // damaged save) starts from the first tile too.
  const int64_t last = store.getInt(keys::lastShownMoreGamesIndex, -1);
  int64_t next = last + 1;
  // With three entries a stored 2 gives 3, which wraps to 0. While MgListCount is still 0, every
  // stored number leads to the first tile.
  if (next >= MgListCount || next < 0) next = 0;
  const auto index = static_cast<size_t>(next);
  GameObject* tile = index < MGList.size() ? MGList[index].get() : nullptr;
  if (!tile) {
    reportMissing("MGList[" + std::to_string(index) + "]");
  } else {
    tile->setActive(true);
  }
  // Stored even when the tile is missing, so the next opening moves past the gap.
  store.setInt(keys::lastShownMoreGamesIndex, static_cast<int>(next));
}

void LCMoreGames::Close() {
  gameObject().setActive(false);
}

void LCMoreGames::MGBtnClick(int index) {
  const AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  // The negative test comes first because the cast would turn -1 into a huge index. The link list
  // can also be shorter than the picture list, as absent links are skipped when the document is
  // read.
  if (index < 0 || static_cast<size_t>(index) >= manager->MgLinkToList.size()) {
    reportMissing("MgLinkToList[" + std::to_string(index) + "]");
    return;
  }
  world().services().openUrl(manager->MgLinkToList[static_cast<size_t>(index)]);
}

bool LCMoreGames::isShown() const {
  return gameObject().activeSelf();
}

int LCMoreGames::shownTile() const {
  // Close turns off only the panel, so a tile can still be active while nothing is on show.
  if (!isShown()) return -1;
  for (size_t i = 0; i < MGList.size(); ++i) {
    const GameObject* tile = MGList[i].get();
    if (tile && tile->activeSelf()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace cc
