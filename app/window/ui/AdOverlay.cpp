/*
 * Shows ads as a list of boxes and labels over the game and turns presses on them into calls on
 * the ad service. update() notes which ad is up and when it began; the other methods work from
 * that note, so it has to run before them in each frame. buttons() alone decides which buttons
 * exist and where, and both picture() and press() ask it, so what is drawn is what can be hit.
 * Coordinates are drawable pixels with y pointing up, and sizes are reference pixels multiplied by
 * a scale taken from the screen.
 */
#include "app/window/ui/AdOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/ads/BannerArea.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

// The made-up games the ads promote.
struct Promoted {
  std::string_view name;
  std::string_view tagline;
  // Fills the ad's background and draws the letter on its icon; white text lies over it, so it has
  // to be fairly dark.
  glm::vec4 colour;
  // Fills the icon, the action buttons and the progress bar; kInk text lies over it, so it has to
  // be light.
  glm::vec4 accent;
};

// Picked by a count of shows modulo the size, so the list can grow but must not be empty.
constexpr std::array<Promoted, 4> kGames{{
    {"Sky Barista",
     "Pour lattes at 30,000 feet",
     {0.07f, 0.45f, 0.55f, 1.0f},
     {1.0f, 0.82f, 0.35f, 1.0f}},
    {"Tractor Tycoon",
     "Grow the biggest farm in the valley",
     {0.22f, 0.5f, 0.18f, 1.0f},
     {0.98f, 0.75f, 0.2f, 1.0f}},
    {"Moon Miner",
     "Dig deep. Get rich. Don't wake the worm.",
     {0.25f, 0.16f, 0.45f, 1.0f},
     {0.55f, 0.95f, 0.9f, 1.0f}},
    {"Puzzle Pier",
     "A thousand seaside puzzles, one a day",
     {0.85f, 0.42f, 0.2f, 1.0f},
     {0.98f, 0.96f, 0.85f, 1.0f}},
}};

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};

// The switch has no default, so compilers can warn when a new network is left out.
std::string_view networkTitle(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob:
      return "AdMob";
    case AdNetwork::IronSource:
      return "ironSource";
    case AdNetwork::Vendor:
      return "Vexel Ads";
  }
  return "";
}

// `corner` is handed on unscaled, unlike the sizes: callers give 0.5 for buttons and 0.25 for the
// icon at any scale.
OverlayBox box(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float corner = 0.0f) {
  OverlayBox made;
  made.min = min;
  made.max = max;
  made.color = colour;
  made.corner = corner;
  return made;
}

OverlayBox label(glm::vec2 min, glm::vec2 max, std::string text, float pixels,
                 glm::vec4 colour = kWhite) {
  // Zero alpha leaves the box itself invisible, so only its text shows.
  OverlayBox made = box(min, max, {0.0f, 0.0f, 0.0f, 0.0f});
  made.text = std::move(text);
  made.textPixels = pixels;
  made.textColor = colour;
  return made;
}

// A box of `size` (reference pixels) centred on `centre` (screen pixels).
OverlayBox around(glm::vec2 centre, glm::vec2 size, float scale, glm::vec4 colour, float corner) {
  // A size of 64 at scale 1.5 gives a half of 48, so the box is 96 screen pixels wide.
  const glm::vec2 half = size * scale * 0.5f;
  return box(centre - half, centre + half, colour, corner);
}

// Appends a banner back to front, the background first. A standard banner is a single row and
// returns early; a medium one stacks name, tagline and button.
void addBanner(OverlayPicture& picture, const ScreenRect& area, const Promoted& game, bool medium,
               float scale) {
  OverlayBox back = box(area.min, area.max(), game.colour, 0.0f);
  picture.push_back(back);
  const glm::vec2 max = area.max();
  // The "Ad" mark every banner carries.
  picture.push_back(
      label({max.x - 30.0f * scale, max.y - 18.0f * scale}, max, "Ad", 12.0f * scale, kWhite));
  if (!medium) {
    // The text stops 90 units from the right edge because the button starts at 86, which leaves a
    // gap of 4.
    picture.push_back(label(area.min, {max.x - 90.0f * scale, max.y},
                            std::string(game.name) + " - play free", 18.0f * scale));
    OverlayBox play = box({max.x - 86.0f * scale, area.min.y + 10.0f * scale},
                          {max.x - 10.0f * scale, max.y - 10.0f * scale}, game.accent, 0.5f);
    play.text = "Play";
    play.textPixels = 16.0f * scale;
    play.textColor = kInk;
    picture.push_back(play);
    return;
  }
  // In an area 250 high at scale 1, the name takes 137.5 to 230, the tagline 75 to 137.5 and the
  // button 13 to 59, counted from the bottom. The 20 units kept free at the top clear the "Ad"
  // mark, which is 18 high.
  const glm::vec2 size = area.size;
  picture.push_back(label({area.min.x, area.min.y + size.y * 0.55f}, {max.x, max.y - 20.0f * scale},
                          std::string(game.name), 34.0f * scale));
  picture.push_back(label({area.min.x + 10.0f * scale, area.min.y + size.y * 0.3f},
                          {max.x - 10.0f * scale, area.min.y + size.y * 0.55f},
                          std::string(game.tagline), 16.0f * scale));
  OverlayBox install = around({area.center().x, area.min.y + 36.0f * scale}, {180.0f, 46.0f}, scale,
                              game.accent, 0.5f);
  install.text = "Install";
  install.textPixels = 20.0f * scale;
  install.textColor = kInk;
  picture.push_back(install);
}

// Edges count as inside, and rounded corners are ignored: a press on the cut-off corner still
// hits.
bool inside(const OverlayBox& button, const glm::vec2& at) {
  return at.x >= button.min.x && at.x <= button.max.x && at.y >= button.min.y &&
         at.y <= button.max.y;
}

}  // namespace

void AdOverlay::update(double realSeconds) {
  // Stored before the early return, so time moves on while the same ad stays up.
  now_ = realSeconds;
  const std::optional<AdShowing> showing = ads_ ? ads_->showing() : std::nullopt;
  // Every show is counted, so a new ad of the same kind starts afresh.
  const size_t count = ads_ ? ads_->shows().size() : 0;
  // Without an ad service both values are empty, so an ad still noted is dropped here. game_ holds
  // the number of shows so far, not an index into kGames.
  if (showing == showing_ && count == game_) return;
  showing_ = showing;
  game_ = count;
  if (showing_) shownAt_ = now_;
}

// A video has its close button from the start, dimmed until it has been watched; the other kind
// gets one only after kInterstitialCloseAfter. Skip appears just on unwatched videos of one
// network.
AdOverlay::Buttons AdOverlay::buttons(const glm::vec2& screen) const {
  Buttons found;
  if (!showing_) return found;
  const float scale = UIRect::scaleFor(screen);
  // The 64-unit button centred 52 units in leaves a margin of 20 at the top and right.
  const glm::vec2 corner{screen.x - 52.0f * scale, screen.y - 52.0f * scale};
  const bool video = showing_->kind == AdKind::RewardedVideo;
  if (video || shownFor() >= kInterstitialCloseAfter) {
    const bool early = video && !videoWatched();
    OverlayBox close = around(corner, {64.0f, 64.0f}, scale,
                              early ? glm::vec4(0.0f, 0.0f, 0.0f, 0.35f) : kWhite, 0.5f);
    close.raised = !early;
    close.text = "X";
    close.textPixels = 32.0f * scale;
    close.textColor = early ? glm::vec4(1.0f, 1.0f, 1.0f, 0.7f) : kInk;
    found.close = close;
  }
  if (video && showing_->network == AdNetwork::Vendor && !videoWatched()) {
    OverlayBox skip = around({screen.x - 120.0f * scale, 120.0f * scale}, {170.0f, 60.0f}, scale,
                             {0.0f, 0.0f, 0.0f, 0.55f}, 0.5f);
    skip.text = "Skip";
    skip.textPixels = 26.0f * scale;
    found.skip = skip;
  }
  return found;
}

OverlayPicture AdOverlay::picture(const glm::vec2& screen) const {
  OverlayPicture picture;
  if (!ads_) return picture;
  const float scale = UIRect::scaleFor(screen);
  // After 5 shows the standard banner takes game (5 + 3) % 4 = 0 and the medium one (5 + 1) % 4 =
  // 2, so the two differ while there are four games.
  const Promoted& bannerGame = kGames[(ads_->shows().size() + 3) % kGames.size()];
  if (ads_->isBannerVisible(VisibleBanner::Standard)) {
    addBanner(picture, standardBannerArea(screen), bannerGame, false, scale);
  }
  if (ads_->isBannerVisible(VisibleBanner::Medium)) {
    addBanner(picture, mediumBannerArea(screen), kGames[(ads_->shows().size() + 1) % kGames.size()],
              true, scale);
  }
  if (!showing_) return picture;

  // Adding the size before taking one away keeps the unsigned sum from wrapping when game_ is 0,
  // which gives index 3.
  const Promoted& game = kGames[(game_ + kGames.size() - 1) % kGames.size()];
  // Measured up from the centre in reference units, the icon spans 65 to 215, the name -10 to 50,
  // the tagline -70 to -20 and the button -192 to -108, so none overlap.
  const glm::vec2 centre = screen * 0.5f;
  // Opaque and added after the banners, so it covers them.
  picture.push_back(box({0.0f, 0.0f}, screen, game.colour));
  // A big rounded "icon" of the game, its name and line.
  OverlayBox icon =
      around({centre.x, centre.y + 140.0f * scale}, {150.0f, 150.0f}, scale, game.accent, 0.25f);
  icon.raised = true;
  icon.text = std::string(game.name.substr(0, 1));
  icon.textPixels = 96.0f * scale;
  icon.textColor = game.colour;
  picture.push_back(icon);
  picture.push_back(label({0.0f, centre.y - 10.0f * scale}, {screen.x, centre.y + 50.0f * scale},
                          std::string(game.name), 64.0f * scale));
  picture.push_back(label({0.0f, centre.y - 70.0f * scale}, {screen.x, centre.y - 20.0f * scale},
                          std::string(game.tagline), 30.0f * scale));
  OverlayBox install =
      around({centre.x, centre.y - 150.0f * scale}, {280.0f, 84.0f}, scale, game.accent, 0.5f);
  install.raised = true;
  install.text = "Install now";
  install.textPixels = 34.0f * scale;
  install.textColor = kInk;
  picture.push_back(install);

  // The network's name in the top left corner.
  OverlayBox network = box({16.0f * scale, screen.y - 52.0f * scale},
                           {196.0f * scale, screen.y - 16.0f * scale}, kShade, 0.5f);
  network.text = std::string(networkTitle(showing_->network)) + " - Ad";
  network.textPixels = 20.0f * scale;
  picture.push_back(network);

  if (showing_->kind == AdKind::RewardedVideo) {
    // Clamped because the ad stays up after the video's time has run out, and the bar must not
    // outgrow its track.
    const float progress = static_cast<float>(std::clamp(shownFor() / kVideoSeconds, 0.0, 1.0));
    const glm::vec2 barMin{60.0f * scale, 40.0f * scale};
    const glm::vec2 barMax{screen.x - 60.0f * scale, 56.0f * scale};
    picture.push_back(box(barMin, barMax, kShade, 0.5f));
    picture.push_back(
        box(barMin, {barMin.x + (barMax.x - barMin.x) * progress, barMax.y}, game.accent, 0.5f));
    // Rounded up, so 2.1 seconds left reads as 3 and the count does not reach 0 early. Once the
    // video is watched the other text is used.
    const int left = static_cast<int>(std::ceil(kVideoSeconds - shownFor()));
    picture.push_back(label({0.0f, 64.0f * scale}, {screen.x, 100.0f * scale},
                            videoWatched() ? "Reward earned! Close the video to collect it."
                                           : "Reward in " + std::to_string(left) + " s",
                            24.0f * scale));
  } else if (shownFor() < kInterstitialCloseAfter) {
    const int left = static_cast<int>(std::ceil(kInterstitialCloseAfter - shownFor()));
    // Sits at the same centre as the close button, which takes its place when the wait is over.
    picture.push_back(around({screen.x - 52.0f * scale, screen.y - 52.0f * scale}, {48.0f, 48.0f},
                             scale, kShade, 0.5f));
    picture.back().text = std::to_string(left);
    picture.back().textPixels = 24.0f * scale;
  }
  const Buttons shown = buttons(screen);
  if (shown.close) picture.push_back(*shown.close);
  if (shown.skip) picture.push_back(*shown.skip);
  return picture;
}

// Acts only on Skip and close; a press anywhere else, the install button included, changes
// nothing. ads_ is used unchecked, since buttons exist only while showing_ is set, and update()
// takes that from ads_.
void AdOverlay::press(const glm::vec2& at, const glm::vec2& screen) {
  const Buttons shown = buttons(screen);
  const auto tell = [this](InputEvent::Kind kind) {
    if (witness_) witness_({kind, nullptr, 0.0f});
  };
  if (shown.skip && inside(*shown.skip, at)) {
    tell(InputEvent::Kind::SkipAd);
    ads_->skip();
  } else if (shown.close && inside(*shown.close, at)) {
    // A video watched to its end pays as it closes.
    const bool watched = showing_->kind == AdKind::RewardedVideo && videoWatched();
    // The witness hears of the press before the ad service acts on it. Closing an unwatched video
    // goes the same way as closing any other ad, without finish().
    tell(watched ? InputEvent::Kind::FinishAd : InputEvent::Kind::CloseAd);
    if (watched) {
      ads_->finish();
    } else {
      ads_->close();
    }
  }
}

// Returns true when the event is used up and must not reach the game beneath.
bool AdOverlay::handle(const SDL_Event& event, const glm::vec2& windowPoints,
                       const glm::vec2& drawable) {
  if (!covering()) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // Scales window points to drawable pixels and turns y upwards: in an 800 by 600 window with
      // a 1600 by 1200 drawable, a click at (780, 20) lands at (1560, 1160), near the top right.
      const glm::vec2 at{event.button.x * drawable.x / windowPoints.x,
                         (windowPoints.y - event.button.y) * drawable.y / windowPoints.y};
      press(at, drawable);
      return true;
    }
    case SDL_KEYDOWN:
      // Full screen, screenshots and quitting stay the window's.
      return event.key.keysym.sym != SDLK_F11 && event.key.keysym.sym != SDLK_F12;
    // Releases go through, so that nothing held before the ad stays held.
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

}  // namespace cc
