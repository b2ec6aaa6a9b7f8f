// Commands and expectations about the simulated ad networks every run plays
// against, added to the script language as any module's are (see
// ScriptLanguage.h):
//   ads NETWORK KIND ready|empty | ads vendor unsupported
//   ad finish|close|skip|fail
//   expect ad NETWORK interstitial|video | expect ad none
//   expect banner standard|medium|none
//   expect toast "TEXT"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/services/HeadlessServices.h"

namespace cc {

namespace {

// Parses the script lines about ads, banners and toasts into steps and expectations. The parse
// functions check the words against the name tables and raise a bad line at once. What they return
// only holds the parsed values, and the app is not touched until perform() or check() is given a
// ScenarioContext. Steps then change the simulated networks, while ad and banner expectations
// compare their present state. Toast expectations instead read the services' call record through a
// cursor kept in the context, so their order in the script matters.
constexpr const char* kToastCursor = "toast";
// The trailing space is part of the match, so a recorded call whose name merely begins with
// "toast" is not taken for one.
constexpr std::string_view kToastCall = "toast ";
// How many of the toasts shown since the cursor a failed `expect toast` shows.
constexpr size_t kRecentToastsShown = 4;

template <class T>
struct Named {
  std::string_view name;
  T value;
};

constexpr std::array<Named<AdNetwork>, 3> kNetworks{{
    {"admob", AdNetwork::AdMob},
    {"ironsource", AdNetwork::IronSource},
    {"vendor", AdNetwork::Vendor},
}};
// Serves the ads command only. parseExpectAd checks its kind by hand because a banner is not a
// full-screen ad.
constexpr std::array<Named<AdKind>, 3> kKinds{{
    {"interstitial", AdKind::Interstitial},
    {"video", AdKind::RewardedVideo},
    {"banner", AdKind::Banner},
}};
constexpr std::array<Named<AdEnding>, 4> kEndings{{
    {"finish", AdEnding::Finish},
    {"close", AdEnding::Close},
    {"skip", AdEnding::Skip},
    {"fail", AdEnding::Fail},
}};
constexpr std::array<Named<VisibleBanner>, 3> kBanners{{
    {"standard", VisibleBanner::Standard},
    {"medium", VisibleBanner::Medium},
    {"none", VisibleBanner::None},
}};

// Joins the names for an error message: kNetworks gives "admob, ironsource or vendor". A table of
// one name gives just that name.
template <class T, size_t N>
std::string namesOf(const std::array<Named<T>, N>& table) {
  std::string names;
  for (size_t i = 0; i < N; ++i) {
    names += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].name);
  }
  return names;
}

// The match is exact and case-sensitive; an unknown name gives nullopt, which oneOf turns into a
// bad line.
template <class T, size_t N>
std::optional<T> lookUp(const std::array<Named<T>, N>& table, std::string_view name) {
  for (const Named<T>& entry : table) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The next word as one of the table's names; a bad line otherwise.
template <class T, size_t N>
T oneOf(ScriptWords& words, const std::array<Named<T>, N>& table, std::string_view what) {
  const std::string word = words.bare(what);
  if (const std::optional<T> value = lookUp(table, word)) return *value;
  // Nothing is returned after this, so failLine must not come back.
  failLine(std::string(what) + " must be " + namesOf(table) + ", got '" + word + "'");
}

template <class T, size_t N>
std::string_view nameIn(const std::array<Named<T>, N>& table, T value) {
  for (const Named<T>& entry : table) {
    if (entry.value == value) return entry.name;
  }
  // Reached only by a value that has no entry in the table; the text goes into a message, so it
  // need not be a name the script accepts.
  return "?";
}

std::string showingText(const std::optional<AdShowing>& showing) {
  if (!showing) return "no ad";
  return "the " + std::string(adNetworkName(showing->network)) + " " +
         std::string(adKindName(showing->kind));
}

// ---------------------------------------------------------------- ads: the networks' fill

class SetFill : public CustomStep {
 public:
  SetFill(AdNetwork network, AdKind kind, bool ready)
      : network_(network), kind_(kind), ready_(ready) {}
  // App hands the same networks to each run it starts, so a fill can be set before the launch that
  // needs it.
  StepOutcome perform(ScenarioContext& context) const override {
    context.app().ads().setFill(network_, kind_, ready_);
    return StepOutcome::done();
  }

 private:
  AdNetwork network_;
  AdKind kind_;
  bool ready_;
};

class SetVendorUnsupported : public CustomStep {
 public:
  StepOutcome perform(ScenarioContext& context) const override {
    context.app().ads().setVendorSupported(false);
    return StepOutcome::done();
  }
};

Action parseAds(ScriptWords& words) {
  const AdNetwork network = oneOf(words, kNetworks, "the network");
  // The keyword is tried for the vendor network alone. After another network, "unsupported" is
  // read as a kind of ad and fails there with the list of kinds.
  if (network == AdNetwork::Vendor && words.skipKeyword("unsupported")) {
    return step::Custom{std::make_shared<SetVendorUnsupported>()};
  }
  const AdKind kind = oneOf(words, kKinds, "the kind of ad");
  const std::string fill = words.bare("ready or empty");
  if (fill != "ready" && fill != "empty") {
    failLine("the fill must be ready or empty, got '" + fill + "'");
  }
  return step::Custom{std::make_shared<SetFill>(network, kind, fill == "ready")};
}

// ---------------------------------------------------------------- ad: the player ends it

class EndAd : public CustomStep {
 public:
  explicit EndAd(AdEnding ending) : ending_(ending) {}
  StepOutcome perform(ScenarioContext& context) const override {
    // Whether an ad is up is known only when the step runs, so a misplaced line parses well and
    // fails here.
    if (context.app().ads().end(ending_)) return StepOutcome::done();
    return StepOutcome::failed("no ad is showing");
  }

 private:
  AdEnding ending_;
};

Action parseAd(ScriptWords& words) {
  const AdEnding ending = oneOf(words, kEndings, "how the ad ends");
  return step::Custom{std::make_shared<EndAd>(ending)};
}

// ---------------------------------------------------------------- expectations

class AdShown : public CustomExpectation {
 public:
  // An empty wanted_ stands for `expect ad none`.
  explicit AdShown(std::optional<AdShowing> wanted) : wanted_(wanted) {}
  CheckResult check(ScenarioContext& context) const override {
    const std::optional<AdShowing> showing = context.app().ads().showing();
    // Two empty optionals compare equal and an empty one never equals a filled one, so this one
    // comparison covers both "none" and a named ad.
    return {showing == wanted_, "saw " + showingText(showing)};
  }

 private:
  std::optional<AdShowing> wanted_;
};

Expectation parseExpectAd(ScriptWords& words) {
  if (words.skipKeyword("none")) {
    return expect::Custom{std::make_shared<AdShown>(std::nullopt)};
  }
  const AdNetwork network = oneOf(words, kNetworks, "the network");
  const std::string kind = words.bare("interstitial or video");
  if (kind != "interstitial" && kind != "video") {
    failLine("a full-screen ad is an interstitial or a video, got '" + kind + "'");
  }
  const AdKind adKind = kind == "video" ? AdKind::RewardedVideo : AdKind::Interstitial;
  return expect::Custom{std::make_shared<AdShown>(AdShowing{network, adKind})};
}

// Compares the one banner visible at the moment of the check; None is an ordinary value here, so
// `expect banner none` needs no special case.
class BannerShown : public CustomExpectation {
 public:
  explicit BannerShown(VisibleBanner wanted) : wanted_(wanted) {}
  CheckResult check(ScenarioContext& context) const override {
    const VisibleBanner visible = context.app().ads().visibleBanner();
    return {visible == wanted_, "saw " + std::string(nameIn(kBanners, visible))};
  }

 private:
  VisibleBanner wanted_;
};

Expectation parseExpectBanner(ScriptWords& words) {
  const VisibleBanner banner = oneOf(words, kBanners, "the banner");
  return expect::Custom{std::make_shared<BannerShown>(banner)};
}

// The toasts shown so far, oldest first; the record outlives runs.
std::vector<std::string> toastsShown(const HeadlessServices& services) {
  std::vector<std::string> toasts;
  for (const std::string& call : services.calls()) {
    if (call.starts_with(kToastCall)) toasts.push_back(call.substr(kToastCall.size()));
  }
  return toasts;
}

// Words the failure of an `expect toast`. The cursor must not exceed the number of toasts, or the
// unsigned subtraction wraps; check() clamps it first.
std::string toastsSince(const std::vector<std::string>& toasts, size_t cursor) {
  const std::string where = cursor == 0 ? "" : " since the last one matched";
  const size_t since = toasts.size() - cursor;
  if (since == 0) return "no toast shown" + where;
  std::string shown =
      std::to_string(since) + (since == 1 ? " toast" : " toasts") + " shown" + where;
  // With 6 toasts and cursor 0, first is 2 and the text says "6 toasts shown, the last 4: ". With
  // 5 toasts and cursor 3, first is 3, equal to the cursor, so both are listed without that
  // remark.
  const size_t first = toasts.size() - std::min(since, kRecentToastsShown);
  shown += first > cursor ? ", the last " + std::to_string(toasts.size() - first) + ": " : ": ";
  for (size_t i = first; i < toasts.size(); ++i)
    shown += (i > first ? ", " : "") + inQuotes(toasts[i]);
  return shown;
}

// Looks for the text among the toasts after the last matched one, so each toast satisfies at most
// one expectation. Toasts passed over on the way to a match are used up too: after A, B, C,
// expecting C and then A fails.
class ToastShown : public CustomExpectation {
 public:
  explicit ToastShown(std::string text) : text_(std::move(text)) {}
  CheckResult check(ScenarioContext& context) const override {
    const std::vector<std::string> toasts = toastsShown(context.services());
    // A reference into the context, so moving it here is what the next toast expectation sees. The
    // expectation itself is const and keeps no progress.
    size_t& cursor = context.scriptCursor(kToastCursor);
    // Keeps the cursor within the record should that be shorter than when the cursor was last
    // moved.
    cursor = std::min(cursor, toasts.size());
    for (size_t i = cursor; i < toasts.size(); ++i) {
      if (toasts[i] != text_) continue;
      cursor = i + 1;
      return {true, {}};
    }
    // The cursor stays where it was on a failure, so a repeated check looks at the same toasts
    // again along with newer ones.
    return {false, toastsSince(toasts, cursor)};
  }

 private:
  std::string text_;
};

Expectation parseExpectToast(ScriptWords& words) {
  std::string text = words.text("the toast's text");
  return expect::Custom{std::make_shared<ToastShown>(std::move(text))};
}

}  // namespace

// The word "ad" is registered twice, as a command that ends the ad and as an expectation about
// which one is showing.
void addAdCommands(ScriptLanguage& language) {
  language.addCommand("ads", parseAds);
  language.addCommand("ad", parseAd);
  language.addExpectation("ad", parseExpectAd);
  language.addExpectation("banner", parseExpectBanner);
  language.addExpectation("toast", parseExpectToast);
}

}  // namespace cc
