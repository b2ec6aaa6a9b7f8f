/*
 * Turns market: links into a page that OutsideUi shows over the game. open parses the link with
 * pageFor, keeps the result in page_ and hands over a screen whose panel callback reads page_
 * whenever the panel is built. close takes away only the screen, so page_ still holds the last
 * page afterwards.
 */
#include "platform/social/AppStore.h"

#include "platform/social/OutsideUi.h"

namespace cc {

namespace {

constexpr std::string_view kScheme = "market:";
constexpr std::string_view kDetails = "market://details?id=";
constexpr std::string_view kSearch = "market://search?q=";

bool isApplicationIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
}

// Printable text without control characters; spaces are allowed in a search.
bool isPrintable(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

// The value of the first query parameter: up to the next '&'.
std::string_view firstValue(std::string_view rest) {
  // Without an '&' find gives npos and the whole rest is kept; "pub:abc&c=apps" gives "pub:abc".
  return rest.substr(0, rest.find('&'));
}

// One character outside the set refuses the whole id instead of cutting it short: "a.b/c" gives
// nullopt.
std::optional<std::string> applicationId(std::string_view value) {
  if (value.empty()) return std::nullopt;
  for (char c : value) {
    if (!isApplicationIdCharacter(c)) return std::nullopt;
  }
  return std::string(value);
}

}  // namespace

// Looks at the scheme alone, so "market:abc" passes here although pageFor has no page for it.
bool AppStore::isStoreLink(std::string_view link) {
  return link.starts_with(kScheme);
}

std::optional<AppStore::Page> AppStore::pageFor(std::string_view link) {
  // Both limits cover the whole link, including parameters that are dropped later.
  if (link.size() > kMaxLinkLength || !isPrintable(link)) return std::nullopt;
  if (link.starts_with(kDetails)) {
    std::optional<std::string> id = applicationId(firstValue(link.substr(kDetails.size())));
    if (!id) return std::nullopt;
    return Page{PageKind::App, std::move(*id)};
  }
  if (link.starts_with(kSearch)) {
    const std::string_view query = firstValue(link.substr(kSearch.size()));
    if (query.empty()) return std::nullopt;
    return Page{PageKind::Search, std::string(query)};
  }
  return std::nullopt;
}

bool AppStore::open(std::string_view link) {
  std::optional<Page> page = pageFor(link);
  // A refused link returns before page_ is touched, so a page already showing stays as it is.
  if (!page) return false;
  page_ = std::move(page);
  ScreenRequest request;
  request.kind = OutsideScreen::Store;
  // The callback holds this object's address, so the object must outlive the screen.
  request.panel = [this] {
    OutsidePanel panel;
    panel.title = "Store";
    if (page_ && page_->kind == PageKind::App) {
      panel.lines = {"App: " + page_->subject, "Installing and rating happen on a phone."};
    } else if (page_) {
      panel.lines = {"Search: " + page_->subject};
    }
    panel.buttons.push_back({"Close", [this] { close(); }});
    return panel;
  };
  outside_.showScreen(std::move(request));
  return true;
}

void AppStore::close() {
  outside_.removeScreen(OutsideScreen::Store);
}

bool AppStore::isShowing() const {
  return outside_.isShowing(OutsideScreen::Store);
}

}  // namespace cc
