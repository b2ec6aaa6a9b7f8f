#pragma once

#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include <optional>

#include "app/window/ui/OverlayPicture.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/Input.h"

namespace cc {

// What the simulated ad networks show, as a player sees it in the window:
// the banners where they hang, and a full-window card over the game for an
// interstitial or a rewarded video, promoting one of a few made-up games with
// the network's name in a corner. An interstitial's close button appears
// after 2 s. A video plays for 5 s with a progress bar; closed before that
// it pays nothing, after it the close ends it watched (and paid); the
// vendor's video also has a Skip button. While a card shows it takes the
// player's clicks and keys (the window's own keys still work) and the game's
// sound is muted. It runs on real time, whatever the game clock does.
class AdOverlay {
 public:
  static constexpr double kInterstitialCloseAfter = 2.0;
  static constexpr double kVideoSeconds = 5.0;

  // The networks of the game's runs; null (the showcase) shows nothing.
  void attach(SimulatedAdNetworks* ads) { ads_ = ads; }
  // Told of the player's answers (close, watched, skip), for the replay.
  void setWitness(InputWitness witness) { witness_ = std::move(witness); }

  // Once a frame, with the real seconds since the start.
  void update(double realSeconds);
  // A full-window ad covers the game.
  bool covering() const { return ads_ && ads_->showing(); }

  // True when the event was the ad's (a click on its buttons, or anything
  // the game would take while the ad covers it).
  bool handle(const SDL_Event& event, const glm::vec2& windowPoints, const glm::vec2& drawable);

  // What to draw over the frame.
  OverlayPicture picture(const glm::vec2& screen) const;

  // The card's buttons on a screen of that size (empty boxes when absent).
  struct Buttons {
    std::optional<OverlayBox> close;
    std::optional<OverlayBox> skip;
  };
  Buttons buttons(const glm::vec2& screen) const;

 private:
  double shownFor() const { return now_ - shownAt_; }
  bool videoWatched() const { return shownFor() >= kVideoSeconds; }
  void press(const glm::vec2& at, const glm::vec2& screen);

  InputWitness witness_;
  SimulatedAdNetworks* ads_ = nullptr;
  std::optional<AdShowing> showing_;
  double now_ = 0.0;
  double shownAt_ = 0.0;
  // The ads shown so far: which one is up, and which made-up game it
  // promotes.
  size_t game_ = 0;
};

}  // namespace cc
