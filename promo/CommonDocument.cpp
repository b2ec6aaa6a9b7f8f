/*
 * Fills the ad settings from the children of one root element, in a fixed order. Each child gets
 * an ElementReader, and all of them write to the same failure string, so the first problem
 * silences the reads after it and the function returns at the next check. Values are written
 * straight into the caller's settings as they are read, so a stop leaves a mix of new and old
 * ones. The flags in the result mark the stages that were completed.
 */
#include "promo/CommonDocument.h"

#include <optional>
#include <string_view>

#include "promo/ConfigValues.h"

namespace cc {

namespace {

constexpr size_t kPageSwitches = 6;

// One element of the document being read; the first failure ends the reading
// and names the element and attribute.
class ElementReader {
 public:
  ElementReader(XmlElement element, std::string_view name, std::string& failure)
      : element_(element), name_(name), failure_(failure) {
    // A missing element counts as a failure at once, so the reads that follow leave their targets
    // alone.
    if (!element_) fail("no " + std::string(name_) + " element");
  }

  bool ok() const { return failure_.empty(); }

  std::optional<std::string_view> text(std::string_view attribute) {
    // The typed readers all come through here, so after a failure each of them does nothing. That
    // lets the caller chain several reads and check ok once for the group.
    if (!ok()) return std::nullopt;
    const std::optional<std::string_view> value = element_.attribute(attribute);
    if (!value) fail(std::string(name_) + ": no attribute " + std::string(attribute));
    return value;
  }

  void integer(std::string_view attribute, int& into) {
    const std::optional<std::string_view> value = text(attribute);
    if (!value) return;
    if (const std::optional<int> number = parseConfigInteger(*value)) {
      into = *number;
    } else {
      notA("an integer", attribute, *value);
    }
  }

  void number(std::string_view attribute, float& into) {
    const std::optional<std::string_view> value = text(attribute);
    if (!value) return;
    if (const std::optional<float> seconds = parseConfigNumber(*value)) {
      into = *seconds;
    } else {
      notA("a number", attribute, *value);
    }
  }

  void string(std::string_view attribute, std::string& into) {
    if (const std::optional<std::string_view> value = text(attribute)) into = std::string(*value);
  }

  // Emptied first, as the list is read into its place.
  void list(std::string_view attribute, std::vector<int>& into) {
    const std::optional<std::string_view> value = text(attribute);
    if (!value) return;
    // Cleared only when the attribute exists: a missing one keeps the old list, while "5_x_7"
    // leaves just 5 and "x" leaves nothing.
    into.clear();
    if (const std::optional<std::string> bad = appendConfigList(*value, into)) {
      notA("an integer", attribute, *bad);
    }
  }

  void pages(std::string_view attribute, std::vector<int>& into) {
    const std::optional<std::string_view> value = text(attribute);
    if (!value) return;
    // Parsed into a separate list because the target is overwritten place by place and not
    // replaced: "1_0" changes the first two switches and keeps the others.
    std::vector<int> given;
    const std::optional<std::string> bad = appendConfigList(*value, given);
    // Each value takes its place as it is read, so what precedes a bad value
    // or a seventh one is in force.
    for (size_t k = 0; k < given.size(); ++k) {
      // Seven values fill the six places first and then fail at k = 6.
      if (k >= kPageSwitches) {
        fail(std::string(name_) + ": " + std::string(attribute) + " has more than " +
             std::to_string(kPageSwitches) + " values");
        return;
      }
      // The target never grows; a value past its end is dropped without a failure.
      if (k < into.size()) into[k] = given[k];
    }
    if (bad) notA("an integer", attribute, *bad);
  }

 private:
  void fail(std::string why) {
    // Keeps the first reason, so a later one can't hide where the reading really stopped.
    if (ok()) failure_ = std::move(why);
  }
  void notA(const char* kind, std::string_view attribute, std::string_view value) {
    fail(std::string(name_) + ": " + std::string(attribute) + " is not " + kind + ": '" +
         std::string(value) + "'");
  }

  XmlElement element_;
  std::string_view name_;
  // Refers to the string in the caller's CommonReading, so a reader must not outlive that object.
  std::string& failure_;
};

// The numbered attributes of moregames: image links 1 to 10, packed in the
// order of their numbers, then one target link for each image, by count.
void readMoreGames(XmlElement moreGames, CommonSettings& settings) {
  settings.MgImgLinkList.clear();
  // Gaps close up: with only mgImgLink1 and mgImgLink3 present the list holds two images, and the
  // second loop then asks for mgLinkto1 and mgLinkto2. An absent target is skipped, so the target
  // list can be shorter than the image list.
  for (int n = 1; n <= kMostMoreGames; ++n) {
    if (const auto link = moreGames.attribute("mgImgLink" + std::to_string(n))) {
      settings.MgImgLinkList.emplace_back(*link);
    }
  }
  settings.MgLinkToList.clear();
  for (size_t n = 1; n <= settings.MgImgLinkList.size(); ++n) {
    if (const auto link = moreGames.attribute("mgLinkto" + std::to_string(n))) {
      settings.MgLinkToList.emplace_back(*link);
    }
  }
}

}  // namespace

CommonReading readCommonDocument(XmlElement gameData, CommonSettings& settings) {
  CommonReading reading;
  std::string& failure = reading.failure;
  if (!gameData) {
    failure = "no GameData element";
    return reading;
  }
  ElementReader popUps(gameData.child("PopUpLvls"), "PopUpLvls", failure);
  popUps.list("RateInLvls", settings.RatingPopInLevels);
  popUps.list("ShareInLvls", settings.SharingPopInLevels);
  if (!popUps.ok()) return reading;

  ElementReader coins(gameData.child("Coins"), "Coins", failure);
  coins.integer("RateCoins", settings.RateCoins);
  coins.integer("ShareCoins", settings.ShareCoins);
  if (!coins.ok()) return reading;

  ElementReader adType(gameData.child("AdType"), "AdType", failure);
  adType.list("RotationType", settings.RotationAdsList);
  adType.list("RotationRewardType", settings.RotationVideoAdsList);
  if (!adType.ok()) return reading;
  // Set only when both lists were read without a bad value. A failure further down leaves it true,
  // so the caller can't take an empty failure as the only sign of new rotations.
  reading.rotationsRead = true;

  ElementReader desc(gameData.child("Desc"), "Desc", failure);
  desc.string("RateDesc", settings.RateDesc);
  desc.string("ShareDesc", settings.ShareDesc);
  if (!desc.ok()) return reading;

  ElementReader delays(gameData.child("Addelay"), "Addelay", failure);
  delays.number("lcaddelay", settings.LcAdDelay);
  delays.number("lfaddelay", settings.LfAdDelay);
  delays.number("prelfdelay", settings.PreLfAdDelay);
  // One attribute feeds two delays. It is read into a local that starts from the current value,
  // and both settings change only after the whole group succeeded, so a bad upldelay changes
  // neither.
  float upgradeAndLevelSelection = settings.LsAdDelay;
  delays.number("upldelay", upgradeAndLevelSelection);
  if (!delays.ok()) return reading;
  settings.LsAdDelay = upgradeAndLevelSelection;
  settings.UpgradeAdDelay = upgradeAndLevelSelection;
  delays.integer("Addelay", settings.AdDelay);
  if (!delays.ok()) return reading;
  // The next interstitial may show at once.
  settings.LastAdShownTime = -static_cast<double>(settings.AdDelay);

  ElementReader share(gameData.child("shareLink"), "shareLink", failure);
  share.string("urlFB", settings.ShareUrl);
  if (!share.ok()) return reading;

  ElementReader adIn(gameData.child("AdIn"), "AdIn", failure);
  adIn.pages("pages", settings.AdInPages);
  if (!adIn.ok()) return reading;

  const XmlElement moreGames = gameData.child("moregames");
  // Its absence is a normal end: failure stays empty, and the links already in the settings are
  // kept.
  if (!moreGames) return reading;
  readMoreGames(moreGames, settings);
  reading.moreGamesRead = true;
  return reading;
}

}  // namespace cc
