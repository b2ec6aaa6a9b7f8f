#pragma once

#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace cc {

// The ad manager's values that the common document ("allcomman.xml") sets,
// under the ad manager's names. The reader starts from the values in force
// and changes them in the document's reading order.
struct CommonSettings {
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  int RateCoins = 0;
  int ShareCoins = 0;
  std::vector<int> RotationAdsList;
  std::vector<int> RotationVideoAdsList;
  std::string RateDesc;
  std::string ShareDesc;
  float LcAdDelay = 0.0f;
  float LfAdDelay = 0.0f;
  float PreLfAdDelay = 0.0f;
  float LsAdDelay = 0.0f;
  float UpgradeAdDelay = 0.0f;
  int AdDelay = 0;
  double LastAdShownTime = 0.0;
  std::string ShareUrl;
  std::vector<int> AdInPages;
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
};

// How far the reading got.
struct CommonReading {
  // AdType was read whole: both rotations restart on the new lists.
  bool rotationsRead = false;
  // The optional moregames element was there and its links are read.
  bool moreGamesRead = false;
  // Where reading stopped and why ("Coins: RateCoins is not an integer:
  // 'ten'"); empty when it reached the end.
  std::string failure;
};

// The most more-games entries a document can name.
inline constexpr int kMostMoreGames = 10;

// Reads the children of the document's root element "GameData" into
// `settings`, element by element, and stops at the first element or
// attribute that is missing or holds no usable value (only moregames and its
// numbered attributes may be absent). What was set before the stop stays
// set; a list is emptied before its values are appended, so a list whose
// value is bad stays empty or holds the values before the bad one. A missing
// root reads nothing. Pure: the ad manager's copy is the caller's business.
CommonReading readCommonDocument(XmlElement gameData, CommonSettings& settings);

}  // namespace cc
