// The common configuration document as it comes from the server: whatever
// the bytes, reading it ends (in force or with its reason), never reads or
// writes outside its buffers, and keeps the shapes the ad manager relies on:
// six page switches, at most ten more-games entries, no more target links
// than pictures.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "promo/CommonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cc::XmlDocument document = cc::XmlDocument::parse(text);
  if (document.parsed() == !document.error().empty()) std::abort();
  cc::CommonSettings settings;
  settings.AdInPages = {1, 0, 0, 4, 0, 6};
  settings.RotationAdsList = {1, 2, 3};
  settings.RotationVideoAdsList = {1, 2, 3};
  const cc::CommonReading reading = cc::readCommonDocument(document.root("GameData"), settings);
  if (!document.parsed() && reading.failure.empty()) std::abort();
  if (settings.AdInPages.size() != 6) std::abort();
  if (settings.MgImgLinkList.size() > static_cast<size_t>(cc::kMostMoreGames)) std::abort();
  if (settings.MgLinkToList.size() > settings.MgImgLinkList.size()) std::abort();
  if (reading.moreGamesRead && !reading.failure.empty()) std::abort();
  // A rotation read whole has a network in every list: an empty list is a
  // failure.
  if (reading.rotationsRead &&
      (settings.RotationAdsList.empty() || settings.RotationVideoAdsList.empty())) {
    std::abort();
  }
  return 0;
}
