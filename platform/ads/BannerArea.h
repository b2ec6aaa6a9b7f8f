#pragma once

#include <glm/vec2.hpp>

#include "platform/ads/AdMobClient.h"
#include "platform/ui/UIRect.h"

namespace cc {

// Where a banner hangs on a screen of the given size, in the screens' pixels
// (y up), grown with the window as the game's widgets are: the standard
// banner (320 by 50) at the top, centred; the medium rectangle (300 by 250)
// in the top left corner. The window draws banners there, and the screens
// keep their controls out of these areas.
inline ScreenRect bannerArea(AdSize size, AdPosition position, const glm::vec2& screenPixels) {
  const float scale = UIRect::scaleFor(screenPixels);
  ScreenRect area;
  area.size = glm::vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * scale;
  const float top = screenPixels.y - area.size.y;
  switch (position) {
    case AdPosition::Top:
      area.min = {(screenPixels.x - area.size.x) * 0.5f, top};
      break;
    case AdPosition::TopLeft:
      area.min = {0.0f, top};
      break;
    case AdPosition::TopRight:
      area.min = {screenPixels.x - area.size.x, top};
      break;
    case AdPosition::Bottom:
      area.min = {(screenPixels.x - area.size.x) * 0.5f, 0.0f};
      break;
    case AdPosition::BottomLeft:
      area.min = {0.0f, 0.0f};
      break;
    case AdPosition::BottomRight:
      area.min = {screenPixels.x - area.size.x, 0.0f};
      break;
    case AdPosition::Center:
      area.min = (screenPixels - area.size) * 0.5f;
      break;
  }
  return area;
}

// The game's two banners.
inline ScreenRect standardBannerArea(const glm::vec2& screenPixels) {
  return bannerArea(AdSize::banner(), AdPosition::Top, screenPixels);
}
inline ScreenRect mediumBannerArea(const glm::vec2& screenPixels) {
  return bannerArea(AdSize::mediumRectangle(), AdPosition::TopLeft, screenPixels);
}

}  // namespace cc
