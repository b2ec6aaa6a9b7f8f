/*
 * Copies four strings from one entry of a parsed document into the caller's settings. The entry is
 * looked up by application identifier first and by the shared name second; a table then pairs each
 * attribute with its target, and one loop walks it. The result tells which entry was used and
 * where the copying stopped.
 */
#include "promo/CategoryDocument.h"

#include <array>
#include <optional>

namespace cc {

CategoryReading readCategoryDocument(XmlElement games, std::string_view applicationId,
                                     CategorySettings& settings) {
  CategoryReading reading;
  if (!games) {
    reading.failure = "no games element";
    return reading;
  }
  // An empty identifier names no element.
  XmlElement entry = applicationId.empty() ? XmlElement() : games.child(applicationId);
  reading.entry = CategoryReading::Entry::Own;
  if (!entry) {
    entry = games.child("common");
    reading.entry = CategoryReading::Entry::Common;
  }
  if (!entry) {
    reading.entry = CategoryReading::Entry::Neither;
    reading.failure = "no " + std::string(applicationId) + " element and no common element";
    return reading;
  }
  const std::array<std::pair<const char*, std::string*>, 4> values{{
      {"mimg", &settings.MenuAdImgLink},
      {"linkto", &settings.MenuAdLinkTo},
      {"MgLink", &settings.MgLink},
      {"exitLink", &settings.ExitLink},
  }};
  for (const auto& [attribute, into] : values) {
    const std::optional<std::string_view> value = entry.attribute(attribute);
    // Tested before the assignment: if linkto is missing, MenuAdImgLink is already new while the
    // other three keep the caller's values.
    if (!value) {
      reading.failure = std::string(entry.name()) + ": no attribute " + attribute;
      return reading;
    }
    *into = std::string(*value);
  }
  return reading;
}

}  // namespace cc
