#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cc {

class OutsideUi;

// The device's app store, simulated as a page over the game: a store link
// ("market://details?id=..." for one app, "market://search?q=..." for a
// search, such as "pub:" and a publisher) opens it, naming the app or the
// search; its Close button or the back key closes it.
class AppStore {
 public:
  enum class PageKind { App, Search };
  struct Page {
    PageKind kind = PageKind::App;
    std::string subject;  // the application id, or the search text

    bool operator==(const Page&) const = default;
  };
  // Longest store link taken.
  static constexpr size_t kMaxLinkLength = 2048;

  // The page a store link asks for; nullopt for a link the store doesn't take.
  static std::optional<Page> pageFor(std::string_view link);
  static bool isStoreLink(std::string_view link);

  explicit AppStore(OutsideUi& outside) : outside_(outside) {}

  // Opens the page; false (nothing shown) for a link the store doesn't take.
  bool open(std::string_view link);
  void close();

  bool isShowing() const;
  // The page showing, or the last one shown while it is closed.
  const std::optional<Page>& page() const { return page_; }

 private:
  OutsideUi& outside_;
  std::optional<Page> page_;
};

}  // namespace cc
