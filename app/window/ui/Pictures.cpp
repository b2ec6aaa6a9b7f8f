#include "app/window/ui/Pictures.h"

#include <array>
#include <cstring>

#include "app/window/ui/PictureArt.h"

namespace cc {

namespace {

constexpr int kAtlasColumns = 4;
constexpr int kAtlasSize = Pictures::kIconSize * kAtlasColumns;
constexpr int kBackdropWidth = 960;
constexpr int kBackdropHeight = 540;

constexpr std::array<std::string_view, 9> kAtlasIcons{"coin",         "lock",        "more_games",
                                                      "achievements", "leaderboard", "speaker_on",
                                                      "speaker_off",  "car",         "hand"};

PictureStyle panel(float corner, float bevel, float gloss, float border = 0.0f) {
  PictureStyle style;
  style.kind = PictureKind::Panel;
  style.corner = corner;
  style.bevel = bevel;
  style.gloss = gloss;
  style.border = border;
  return style;
}

}  // namespace

bool Pictures::init() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  for (size_t slot = 0; slot < kAtlasIcons.size(); ++slot) {
    const Bitmap icon = drawIcon(kAtlasIcons[slot], kIconSize);
    const int column = static_cast<int>(slot) % kAtlasColumns;
    const int row = static_cast<int>(slot) / kAtlasColumns;
    for (int y = 0; y < kIconSize; ++y) {
      std::memcpy(&pixels[((static_cast<size_t>(row) * kIconSize + y) * kAtlasSize +
                           static_cast<size_t>(column) * kIconSize) *
                          4],
                  &icon.pixels[static_cast<size_t>(y) * kIconSize * 4],
                  static_cast<size_t>(kIconSize) * 4);
    }
    // Half a texel in from the edges, so neighbours never bleed in.
    const float inset = 0.5f / kAtlasSize;
    const float cell = static_cast<float>(kIconSize) / kAtlasSize;
    icons_.emplace(
        std::string(kAtlasIcons[slot]),
        glm::vec4(column * cell + inset, row * cell + inset, cell - 2 * inset, cell - 2 * inset));
  }
  atlas_.upload(kAtlasSize, kAtlasSize, 4, pixels.data());
  return true;
}

std::optional<glm::vec4> Pictures::iconRect(std::string_view name) const {
  const auto found = icons_.find(name);
  if (found == icons_.end()) return std::nullopt;
  return found->second;
}

const gl::Texture* Pictures::backdrop(std::string_view name) {
  auto found = backdrops_.find(name);
  if (found != backdrops_.end()) return found->second.get();
  const Bitmap art = drawBackdrop(name, kBackdropWidth, kBackdropHeight);
  auto texture = std::make_unique<gl::Texture>();
  texture->upload(art.width, art.height, 4, art.pixels.data());
  return backdrops_.emplace(std::string(name), std::move(texture)).first->second.get();
}

PictureStyle Pictures::styleOf(std::string_view name) {
  if (name.empty() || name == "fade" || name == "shade" || name == "white") return {};
  if (name == "button") return panel(0.3f, 1.0f, 1.0f);
  if (name == "level_button") return panel(0.2f, 1.0f, 1.0f);
  if (name == "panel") return panel(0.1f, 0.25f, 0.0f, 1.0f);
  if (name == "bar") return panel(0.5f, 0.8f, 1.0f);
  if (name == "bar_frame") return panel(0.5f, 0.3f, 0.0f, 1.0f);
  if (name.ends_with("_background")) {
    PictureStyle style;
    style.kind = PictureKind::Backdrop;
    style.texture = backdrop(name);
    return style;
  }
  if (name.starts_with("coaster_thumb")) {
    PictureStyle style;
    style.kind = PictureKind::Thumbnail;
    style.subject = "Coaster" + std::string(name.substr(13));
    style.corner = 0.14f;
    style.icon = iconRect("car");
    return style;
  }
  // Round buttons that carry a white symbol.
  const auto symbol = [&](std::string_view icon, float corner) {
    PictureStyle style = panel(corner, 1.0f, 1.0f);
    style.icon = iconRect(icon);
    return style;
  };
  if (name == "sound_on") return symbol("speaker_on", 0.5f);
  if (name == "sound_off") return symbol("speaker_off", 0.5f);
  if (name == "more_games" || name == "achievements" || name == "leaderboard") {
    return symbol(name, 0.5f);
  }
  if (const auto icon = iconRect(name)) {
    PictureStyle style;
    style.kind = PictureKind::Icon;
    style.icon = icon;
    return style;
  }
  return panel(0.18f, 0.8f, 0.6f);
}

}  // namespace cc
