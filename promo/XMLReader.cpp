/*
 * Fetches two configuration documents at the start, copies their settings into the ad manager and
 * then downloads the pictures they name. Each document goes through fetchDocument, which parses it
 * into a member and calls the matching read operation. The common document leads to a chain of
 * more-games pictures, one routine starting the next, and ends in building the tiles. The category
 * document leads to the menu picture and, when no gift is in the way, to opening the menu.
 * Routines look the manager up again after a wait, because it may have gone meanwhile.
 */
#include "promo/XMLReader.h"

#include <algorithm>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/Network.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RuntimePictures.h"
#include "promo/AdManager.h"
#include "promo/CategoryDocument.h"
#include "promo/CommonDocument.h"
#include "promo/LCMoreGames.h"
#include "promo/MenuAdPage.h"
#include "promo/WelcomeGiftPage.h"
#include "social/WebViewController.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

// The names the downloaded pictures are shown under.
constexpr std::string_view kMenuAdPicture = "menu_ad";
// The entry's index is added, so entry 2 is kept as "more_games_2" and the pictures don't replace
// one another.
constexpr std::string_view kMoreGamesPicture = "more_games_";

std::string trueFalse(bool value) {
  return value ? "True" : "False";
}

// Starts the reading from the manager's present values, so a setting the reader leaves alone goes
// back unchanged. A field added to apply must be added here as well, or its default would
// overwrite the manager's value.
CommonSettings commonSettingsOf(const AdManager& m) {
  CommonSettings s;
  s.RatingPopInLevels = m.RatingPopInLevels;
  s.SharingPopInLevels = m.SharingPopInLevels;
  s.RateCoins = m.RateCoins;
  s.ShareCoins = m.ShareCoins;
  s.RotationAdsList = m.RotationAdsList;
  s.RotationVideoAdsList = m.RotationVideoAdsList;
  s.RateDesc = m.RateDesc;
  s.ShareDesc = m.ShareDesc;
  s.LcAdDelay = m.LcAdDelay;
  s.LfAdDelay = m.LfAdDelay;
  s.PreLfAdDelay = m.PreLfAdDelay;
  s.LsAdDelay = m.LsAdDelay;
  s.UpgradeAdDelay = m.UpgradeAdDelay;
  s.AdDelay = m.AdDelay;
  s.LastAdShownTime = m.LastAdShownTime;
  s.ShareUrl = m.ShareUrl;
  s.AdInPages = m.AdInPages;
  s.MgImgLinkList = m.MgImgLinkList;
  s.MgLinkToList = m.MgLinkToList;
  return s;
}

// Takes the settings by value so that the lists and strings can be moved into the manager; the
// caller gives up its copy.
void apply(CommonSettings s, AdManager& m) {
  m.RatingPopInLevels = std::move(s.RatingPopInLevels);
  m.SharingPopInLevels = std::move(s.SharingPopInLevels);
  m.RateCoins = s.RateCoins;
  m.ShareCoins = s.ShareCoins;
  m.RotationAdsList = std::move(s.RotationAdsList);
  m.RotationVideoAdsList = std::move(s.RotationVideoAdsList);
  m.RateDesc = std::move(s.RateDesc);
  m.ShareDesc = std::move(s.ShareDesc);
  m.LcAdDelay = s.LcAdDelay;
  m.LfAdDelay = s.LfAdDelay;
  m.PreLfAdDelay = s.PreLfAdDelay;
  m.LsAdDelay = s.LsAdDelay;
  m.UpgradeAdDelay = s.UpgradeAdDelay;
  m.AdDelay = s.AdDelay;
  m.LastAdShownTime = s.LastAdShownTime;
  m.ShareUrl = std::move(s.ShareUrl);
  m.AdInPages = std::move(s.AdInPages);
  m.MgImgLinkList = std::move(s.MgImgLinkList);
  m.MgLinkToList = std::move(s.MgLinkToList);
}

CategorySettings categorySettingsOf(const AdManager& m) {
  // Filled by position: the order here must match the order of the members in CategorySettings.
  return {m.MenuAdImgLink, m.MenuAdLinkTo, m.MgLink, m.ExitLink};
}

void apply(CategorySettings s, AdManager& m) {
  m.MenuAdImgLink = std::move(s.MenuAdImgLink);
  m.MenuAdLinkTo = std::move(s.MenuAdLinkTo);
  m.MgLink = std::move(s.MgLink);
  m.ExitLink = std::move(s.ExitLink);
}

}  // namespace

void XMLReader::describe(ClassBuilder<XMLReader>& c) {
  c.field("NextMGIndex", &XMLReader::NextMGIndex)
      .op("ReadAllCommonXmlData", &XMLReader::ReadAllCommonXmlData)
      .op("ReadMenuAdXmlData", &XMLReader::ReadMenuAdXmlData);
}

void XMLReader::start() {
  startRoutine(LoadAllCommonXML());
  startRoutine(LoadMenuAdXML());
}

// ---------------------------------------------------------------- the documents

Routine XMLReader::LoadAllCommonXML() {
  // Static because fetchDocument keeps only a reference to it while it waits; a local would be
  // gone once this function returned.
  static constexpr DocumentKind kCommon{"------------------------XML Reader Start", "GameData",
                                        &XMLReader::ReadAllCommonXmlData};
  const AdManager* manager = require(AdManager::instance, "AdManager");
  // Without a manager the address is empty, and fetchDocument ends at its own check before using
  // it.
  return fetchDocument(kCommon, manager ? manager->AllCommonUrl : std::string(),
                       &XMLReader::commonDocument_, &XMLReader::MainNode);
}

Routine XMLReader::LoadMenuAdXML() {
  static constexpr DocumentKind kCategory{"------------------------MenuAdXML Reader Start", "games",
                                          &XMLReader::ReadMenuAdXmlData};
  const AdManager* manager = require(AdManager::instance, "AdManager");
  return fetchDocument(kCategory, manager ? manager->MenuAdUrl : std::string(),
                       &XMLReader::categoryDocument_, &XMLReader::MainMenuAdNode);
}

// Shared by both documents: the member pointers say where the parsed document and its root are
// kept, and `kind` names the root and the operation to run. The address is taken by value so that
// the routine owns it across the wait.
Routine XMLReader::fetchDocument(const DocumentKind& kind, std::string url,
                                 XmlDocument XMLReader::*kept, XmlElement XMLReader::*rootNode) {
  const AdManager* manager = AdManager::instance.get();
  if (!manager) co_return;
  // One try per launch: no connection now means the built-in values.
  if (!manager->isWifi_OR_Data_Availble()) {
    log().info("No Internet Connection to get XML data");
    co_return;
  }
  // A build without a configuration host (the desktop game without one)
  // plays with the built-in values and asks nobody.
  if (url.empty()) {
    log().info("No configuration host to get XML data");
    co_return;
  }
  log().error(kind.startLine);
  const std::shared_ptr<HttpRequest> answer = request(url, HttpKind::Document);
  // By reference, as Routine.h shows: GCC 12 releases a handle copied into
  // the lambda of a co_await twice (AddressSanitizer caught it).
  co_await waitUntil([&answer] { return answer->done(); });
  if (!answer->error().empty()) {
    log().error("---------- error DoSomething");
    log().info("---------- " + url + ": " + answer->error());
    co_return;
  }
  log().error("implement code");
  // Kept in members, because the read operations take no arguments and work from the stored root.
  this->*kept = XmlDocument::parse(answer->text());
  if (!(this->*kept).parsed())
    log().error("----------------Error loading :\n" + (this->*kept).error());
  log().error("------------------------ loaded");
  // A document that didn't parse has no root: its reader applies nothing.
  this->*rootNode = (this->*kept).root(kind.root);
  (this->*kind.read)();
}

std::shared_ptr<HttpRequest> XMLReader::request(const std::string& url, HttpKind kind) {
  return world().system<Network>().request(url, kind);
}

// Copies the settings out, lets the reader change the copy and puts it back in one go. What was
// read before a failure is therefore still applied; only the steps after the failure check are
// left out.
void XMLReader::ReadAllCommonXmlData() {
  log().error("---------- ReadingXmlData ------------");
  AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  CommonSettings settings = commonSettingsOf(*manager);
  const CommonReading reading = readCommonDocument(MainNode, settings);
  apply(std::move(settings), *manager);
  // Comes after apply, so the manager already holds the new rotation lists, and before the failure
  // check, so rotations read ahead of a failure still count.
  if (reading.rotationsRead) manager->SetInitialAdIndex();
  if (!reading.failure.empty()) {
    log().error("---------- ReadingXmlData stopped: " + reading.failure);
    return;
  }
  MoreGamesNode = MainNode.child("moregames");
  if (reading.moreGamesRead) startImageChain(*manager);
}

// Follows the same copy, read and put-back order as the common document. The web pages and the
// picture come after apply because they use the links it has just stored.
void XMLReader::ReadMenuAdXmlData() {
  AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  CategorySettings settings = categorySettingsOf(*manager);
  const CategoryReading reading =
      readCategoryDocument(MainMenuAdNode, world().services().applicationId(), settings);
  if (reading.entry == CategoryReading::Entry::Own) log().info("---------- found");
  if (reading.entry == CategoryReading::Entry::Common ||
      reading.entry == CategoryReading::Entry::Neither) {
    log().info("not found");
  }
  apply(std::move(settings), *manager);
  if (!reading.failure.empty()) {
    log().error("---------- MenuAdXML reading stopped: " + reading.failure);
    return;
  }
  preloadWebPages();
  // With no picture link nothing is downloaded, and the menu isn't opened from this class.
  if (!manager->MenuAdImgLink.empty()) startRoutine(LoadMenuAd());
}

// The web-view activity gets the exit and more-games pages' addresses
// ahead of their use.
void XMLReader::preloadWebPages() {
  if (WebViewController* web = require(WebViewController::instance, "WebViewController")) {
    web->LoadDummyUrls();
  }
}

// ---------------------------------------------------------------- the pictures

Routine XMLReader::LoadMenuAd() {
  const AdManager* manager = AdManager::instance.get();
  if (!manager) co_return;
  const std::shared_ptr<HttpRequest> answer = request(manager->MenuAdImgLink, HttpKind::Picture);
  co_await waitUntil([&answer] { return answer->done(); });
  // The wait can last many frames, so the manager is looked up afresh and the earlier pointer
  // isn't used again.
  AdManager* arrived = require(AdManager::instance, "AdManager");
  if (!arrived) co_return;
  if (!answer->error().empty()) {
    log().info("menuAd not loaded=" + answer->error());
    co_return;
  }
  log().info("---------- OpenMenuScene from XML Reader is Menuloaded=" +
             trueFalse(arrived->IsMenuLoaded));
  // Stored in the manager first, since SetMenuAdTexture copies the picture from there.
  arrived->menuAdImg = world().system<RuntimePictures>().put(kMenuAdPicture, answer->picture());
  if (MenuAdPage* page = require(MenuAdPage::instance, "MenuAdPage")) page->SetMenuAdTexture();
  // On a first launch the gift page holds the menu back; it opens the menu
  // itself when it closes.
  if (!welcomeGiftShowing() &&
      world().store().getString(keys::isGotWelcomeGift, "false") == "true") {
    // Both tests are needed: the gift page must not be on screen, and the saved flag must say
    // "true". A missing flag counts as "false", so a launch before the gift is taken doesn't open
    // the menu here.
    arrived->startOpenMenuScene(0.0f, true);
  }
}

bool XMLReader::welcomeGiftShowing() const {
  // A scene without a gift page counts as not showing one.
  const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
  return gift && gift->isShown();
}

void XMLReader::startImageChain(AdManager& manager) {
  // Gives every link an empty slot, so 3 links make 3 empty strings. Empty means "no picture yet",
  // which IsFoundMGLink depends on.
  manager.MgImgList.assign(manager.MgImgLinkList.size(), std::string());
  if (!manager.MgImgLinkList.empty()) startRoutine(DownloadImg(manager.MgImgLinkList[0], 0));
}

// One picture at a time, in list order; an entry whose link an earlier
// entry had shares that entry's picture without a download.
Routine XMLReader::DownloadImg(std::string url, int Index) {
  // For links a, b, a, entry 2 gets 0 here and copies slot 0 without a request; -1 means the
  // picture has to be downloaded.
  const int found = IsFoundMGLink(Index);
  // A member that is read again after the wait to pick the next entry, so it must still hold this
  // entry's value then.
  NextMGIndex = Index + 1;
  AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) co_return;
  const auto slot = static_cast<size_t>(Index);
  if (found != -1) {
    if (slot < manager->MgImgList.size()) {
      manager->MgImgList[slot] = manager->MgImgList[static_cast<size_t>(found)];
    }
  } else {
    const std::shared_ptr<HttpRequest> answer = request(url, HttpKind::Picture);
    co_await waitUntil([&answer] { return answer->done(); });
    manager = require(AdManager::instance, "AdManager");
    if (!manager) co_return;
    // A tile whose picture couldn't be had shows the neutral card.
    if (!answer->error().empty()) log().error("mgImg not loaded=" + answer->error());
    // The list belongs to the manager and may have changed size during the wait; a slot that no
    // longer exists is skipped.
    if (slot < manager->MgImgList.size()) {
      manager->MgImgList[slot] = world().system<RuntimePictures>().put(
          std::string(kMoreGamesPicture) + std::to_string(Index), answer->pictureOrPlaceholder());
    }
  }
  // The chain counts the target links, not the pictures: without a link an
  // entry is not taken.
  if (NextMGIndex >= 0 && NextMGIndex < static_cast<int>(manager->MgLinkToList.size()) &&
      NextMGIndex < static_cast<int>(manager->MgImgLinkList.size())) {
    // With 3 links and 3 targets, entry 2 sets NextMGIndex to 3, which fails the test above and
    // ends the chain.
    startRoutine(
        DownloadImg(manager->MgImgLinkList[static_cast<size_t>(NextMGIndex)], NextMGIndex));
  }
  buildTilesAfter(Index);
}

void XMLReader::buildTilesAfter(int Index) {
  const AdManager* manager = AdManager::instance.get();
  // Only the last slot gets past this: with 3 pictures, Index 2. The size is cast before 1 is
  // taken away, so an empty list gives -1 and not a huge unsigned number.
  if (!manager || Index != static_cast<int>(manager->MgImgList.size()) - 1) return;
  LCMoreGames* tiles = require(LCMoreGames::instance, "LCMoreGames");
  // The flag keeps a second pass through the chain from building the tiles again.
  if (tiles && !tiles->IsCreatedMGList) {
    tiles->CreateMGList(static_cast<int>(manager->MgImgList.size()));
  }
}

// Returns the first other entry that has the same link and already has a picture, or -1 if there
// is none or Index is out of range.
int XMLReader::IsFoundMGLink(int Index) const {
  const AdManager* manager = AdManager::instance.get();
  if (!manager || Index < 0) return -1;
  const auto& links = manager->MgImgLinkList;
  const auto& pictures = manager->MgImgList;
  const auto self = static_cast<size_t>(Index);
  if (self >= links.size()) return -1;
  // Bounded by both lists, as the pictures are sized separately from the links and could be fewer.
  for (size_t i = 0; i < links.size() && i < pictures.size(); ++i) {
    // The entry itself is passed over, or one that already had a picture would match itself. The
    // test for an empty picture leaves out entries the chain hasn't reached.
    if (i != self && links[i] == links[self] && !pictures[i].empty()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace cc
