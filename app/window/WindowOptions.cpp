/*
 * Takes the window's own options out of the command line and turns the ad choices into settings
 * for the simulated ad networks. takeWindowOptions walks the arguments in order, fills the options
 * and hands on in rest what it doesn't know. It stops at the first bad argument with a message in
 * error, so error has to be looked at before the options, which may be half filled. readSeconds
 * and readEmptyAds check the values that have a form of their own, and applyAdOptions later
 * carries the ad choices to the networks.
 */
#include "app/window/WindowOptions.h"

#include <algorithm>
#include <charconv>

#include "app/window/EventScript.h"

namespace cc {

namespace {

// The whole text has to be a number: "2.5" passes, "2.5s" fails because reading stops before the
// end, and a negative number or NaN fails the last test. out may already be changed when this
// returns false, so go by the result.
bool readSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && out >= 0.0;
}

// "admob", "ironsource:video"...: a network, or one kind of ad of it.
bool readEmptyAds(const std::string& list,
                  std::vector<std::pair<AdNetwork, std::optional<AdKind>>>& out,
                  std::string& error) {
  size_t start = 0;
  // With <= a trailing comma still yields one last, empty item, which the network check refuses.
  // When no comma is left, find gives npos and min turns it into the size: for "admob" the item
  // ends at 5, start becomes 6 and the loop ends.
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    const size_t colon = item.find(':');
    const std::string networkName = item.substr(0, colon);
    std::optional<AdNetwork> network;
    for (AdNetwork candidate : {AdNetwork::AdMob, AdNetwork::IronSource, AdNetwork::Vendor}) {
      if (adNetworkName(candidate) == networkName) network = candidate;
    }
    if (!network) {
      error =
          "--ads-empty: the network must be admob, ironsource or vendor, got '" + networkName + "'";
      return false;
    }
    std::optional<AdKind> kind;
    if (colon != std::string::npos) {
      const std::string kindName = item.substr(colon + 1);
      for (AdKind candidate : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
        if (adKindName(candidate) == kindName) kind = candidate;
      }
      if (!kind) {
        error = "--ads-empty: the kind of ad must be interstitial, video or banner, got '" +
                kindName + "'";
        return false;
      }
    }
    // "admob,vendor:video" adds AdMob without a kind, then Vendor with RewardedVideo. Pairs are
    // appended, so a second --ads-empty extends the list of the first.
    out.emplace_back(*network, kind);
    start = comma + 1;
  }
  return true;
}

}  // namespace

// The defaults go in first so that the options land on top of them. The list only takes ads away,
// so it cannot bring back what noAds emptied.
void applyAdOptions(const WindowOptions& options, SimulatedAdNetworks& ads) {
  ads.useWindowDefaults();
  if (options.noAds) ads.setAllEmpty();
  for (const auto& [network, kind] : options.emptyAds) {
    for (AdKind each : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
      // A pair without a kind matches all three kinds and so empties the whole network.
      if (!kind || *kind == each) ads.setFill(network, each, false);
    }
  }
}

WindowArguments takeWindowOptions(const std::vector<std::string>& arguments) {
  WindowArguments result;
  WindowOptions& options = result.options;
  bool atGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Only the first equals sign splits, so "--screenshot=a=b.png" gives the value "a=b.png".
    if (const size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // Gives the value after the equals sign or, failing that, the next argument; advancing i keeps
    // the loop from reading that one again as an option. An empty value counts as missing.
    const auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < arguments.size()) {
        out = arguments[++i];
      } else {
        return false;
      }
      return !out.empty();
    };
    std::string text;
    if (name == "--has-window" || name == "--showcase" || name == "--windowed" ||
        name == "--no-shadows" || name == "--report-scenes") {
      if (inlineValue) {
        result.error = name + " takes no value";
        return result;
      }
      options.probe = options.probe || name == "--has-window";
      options.showcase = options.showcase || name == "--showcase";
      options.windowed = options.windowed || name == "--windowed";
      // Shadows start out on, so this flag is joined with "and" where the others use "or"; either
      // way a later flag leaves the earlier ones as they were.
      options.shadows = options.shadows && name != "--no-shadows";
      options.reportScenes = options.reportScenes || name == "--report-scenes";
    } else if (name == "--screenshot") {
      if (!value(text)) {
        result.error = "--screenshot needs a file path";
        return result;
      }
      options.screenshot = text;
    } else if (name == "--at") {
      // When no value came, text is still empty and the message shows ''.
      if (!value(text) || !readSeconds(text, options.at)) {
        result.error = "--at needs a time in seconds, got '" + text + "'";
        return result;
      }
      atGiven = true;
    } else if (name == "--scene") {
      if (!value(text)) {
        result.error = "--scene needs a scene name";
        return result;
      }
      options.scene = text;
    } else if (name == "--ads") {
      if (!value(text) || (text != "none" && text != "all")) {
        result.error = "--ads takes none or all, got '" + text + "'";
        return result;
      }
      options.noAds = text == "none";
    } else if (name == "--ads-empty") {
      if (!value(text)) {
        result.error = "--ads-empty needs a list of networks, e.g. admob,vendor:video";
        return result;
      }
      if (!readEmptyAds(text, options.emptyAds, result.error)) return result;
    } else if (name == "--events") {
      if (!value(text)) {
        result.error = "--events needs a script";
        return result;
      }
      // Parsed here only to report a bad script at once; the options keep the text, not the parsed
      // script.
      const EventScript script = parseEventScript(text);
      if (!script.error.empty()) {
        result.error = "--events: " + script.error;
        return result;
      }
      options.events = text;
    } else {
      // The argument goes on as it was given, not the split name, so an unknown "--name=value"
      // reaches the next parser whole.
      result.rest.push_back(arguments[i]);
    }
  }
  // Checked after the loop because --at may come before --screenshot. atGiven is needed since at
  // is 0.0 both by default and after "--at 0".
  if (atGiven && options.screenshot.empty()) {
    result.error = "--at tells when to take a --screenshot; add --screenshot FILE";
  }
  return result;
}

// Names, defaults and accepted values are written out by hand here, so a change to the parsing
// above needs one here too.
std::string windowUsageText() {
  return "Window options (with a display, without --headless):\n"
         "  --has-window       exit 0 when the window can open here, 1 otherwise\n"
         "  --scene NAME       start in the named scene\n"
         "  --screenshot FILE  play without waiting, write the frame as a PNG and exit\n"
         "  --at SECONDS       when to take it (seconds since the start; default 0)\n"
         "  --events SCRIPT    play in player actions, e.g. \"2 click 640 380; 4 key Escape\"\n"
         "                     (click/press/release/move X Y in 1280x720 points from the\n"
         "                     top left, key/keydown/keyup NAME, focus-lost, focus-gained,\n"
         "                     screenshot FILE, quit)\n"
         "  --windowed         keep the window as it is when the game asks for full screen\n"
         "  --no-shadows       draw without the sun's shadows\n"
         "  --report-scenes    print \"coaster: scene NAME at SECONDS s\" whenever another\n"
         "                     scene shows\n"
         "  --ads none|all     whether the ad networks have ads (default all: each fills\n"
         "                     about a second after the game asks)\n"
         "  --ads-empty LIST   networks without ads, whole or by kind, e.g.\n"
         "                     admob,vendor:video (admob, ironsource, vendor;\n"
         "                     interstitial, video, banner)\n"
         "  --showcase         the renderer's demonstration ride\n"
         "\n"
         "Keys: F11 full screen, F12 screenshot, Escape back, Up/Down or W/S the speed\n"
         "lever, Left/Right/Tab and Enter to pick buttons, G the ride's gauge; a game\n"
         "controller works too. Watching a replay: O the free camera, arrows turn it,\n"
         "Page Up/Down or the wheel draw it in and out, Escape back to the game.\n";
}

}  // namespace cc
