// The category configuration document as it comes from the server: whatever
// the bytes, reading it ends, never reads or writes outside its buffers, and
// reads nothing when neither this game's element nor "common" is there.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "promo/CategoryDocument.h"

namespace {
constexpr std::string_view kGame = "com.coasterconductor.game";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cc::XmlDocument document = cc::XmlDocument::parse(text);
  cc::CategorySettings settings{"a", "b", "c", "d"};
  const cc::CategoryReading reading =
      cc::readCategoryDocument(document.root("games"), kGame, settings);
  using Entry = cc::CategoryReading::Entry;
  const bool untouched = settings.MenuAdImgLink == "a" && settings.MenuAdLinkTo == "b" &&
                         settings.MgLink == "c" && settings.ExitLink == "d";
  if ((reading.entry == Entry::NoRoot || reading.entry == Entry::Neither) &&
      (!untouched || reading.failure.empty())) {
    std::abort();
  }
  if (!document.parsed() && reading.entry != Entry::NoRoot) std::abort();
  return 0;
}
