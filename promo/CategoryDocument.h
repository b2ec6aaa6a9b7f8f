#pragma once

#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"

namespace cc {

// The ad manager's values that the category document ("Driving.xml"...)
// sets, under the ad manager's names.
struct CategorySettings {
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
};

struct CategoryReading {
  // Which entry of the document was read.
  enum class Entry {
    NoRoot,   // the document has no "games" root
    Own,      // the element named like the application identifier
    Common,   // none for this game: the shared "common" element
    Neither,  // neither of them: nothing is read
  };
  Entry entry = Entry::NoRoot;
  // Where reading stopped and why; empty when all four values were read.
  std::string failure;
};

// Reads this game's entry of the root element "games" into `settings`: the
// child named `applicationId`, else the child "common". Its attributes mimg,
// linkto, MgLink and exitLink are read in this order; a missing one stops the
// reading, and those before it stay set. Pure.
CategoryReading readCategoryDocument(XmlElement games, std::string_view applicationId,
                                     CategorySettings& settings);

}  // namespace cc
