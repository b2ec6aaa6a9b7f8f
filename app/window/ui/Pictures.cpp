/*
 * Turns picture names into drawing styles, and makes the icon atlas and the backdrops those styles
 * point to. init must come first: it sets the workers and the cache, fills the icon map and
 * uploads the atlas. A backdrop passes through two maps: drawings_ holds its pixels while the
 * workers read or draw them, and backdrops_ its texture once backdrop has waited for them and
 * uploaded them. Workers touch just the shared Drawing and their own copies; textures are made on
 * the calling thread, which needs the GL context.
 */
#include "app/window/ui/Pictures.h"

#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "app/window/ui/PictureArt.h"

namespace cc {

namespace {

// A grid of 4 by 4 cells, 512 pixels a side, with room for 16 icons.
constexpr int kAtlasColumns = 4;
constexpr int kAtlasSize = Pictures::kIconSize * kAtlasColumns;
constexpr int kBackdropWidth = Pictures::kBackdropWidth;
constexpr int kBackdropHeight = Pictures::kBackdropHeight;
constexpr size_t kBackdropBytes = static_cast<size_t>(kBackdropWidth) * kBackdropHeight * 4;
constexpr size_t kAtlasBytes = static_cast<size_t>(kAtlasSize) * kAtlasSize * 4;
// Bands of a backdrop drawn side by side: more than there are workers, so
// that they share the work evenly.
constexpr int kBackdropBands = 24;

// The screens' backdrops, in the order a player meets them: begun at start.
constexpr std::array<std::string_view, 6> kScreenBackdrops{
    "menu_background",     "loading_background",  "levels_background",
    "settings_background", "complete_background", "failed_background"};

// The place in this list is the icon's cell, row by row: speaker_on at index 5 sits in column 1 of
// row 1. init and atlasPixels work the cell out alike and must keep agreeing.
constexpr std::array<std::string_view, 10> kAtlasIcons{
    "coin",       "lock",        "more_games", "achievements", "leaderboard",
    "speaker_on", "speaker_off", "car",        "hand",         "star"};

PictureStyle panel(float corner, float bevel, float gloss, float border = 0.0f) {
  PictureStyle style;
  style.kind = PictureKind::Panel;
  style.corner = corner;
  style.bevel = bevel;
  style.gloss = gloss;
  style.border = border;
  return style;
}

// Chains the hashes, each result seeding the next, so a change in the art's build, its version
// number, either size or the name gives another version and the kept file reads as missing.
uint64_t drawingVersion(std::string_view name, int width, int height) {
  uint64_t version = PictureCache::hash(pictureArtBuild());
  const std::array<uint32_t, 3> numbers{kPictureArtVersion, static_cast<uint32_t>(width),
                                        static_cast<uint32_t>(height)};
  version = PictureCache::hash(
      std::span(reinterpret_cast<const uint8_t*>(numbers.data()), sizeof numbers), version);
  return PictureCache::hash(name, version);
}

}  // namespace

// A backdrop being drawn (or read) on the workers; `ready` once `art` is
// whole.
struct Pictures::Drawing {
  Bitmap art;
  std::promise<void> promise;
  // Must stay below promise: members are initialised in the order they are declared, and this one
  // takes its future from it.
  std::shared_future<void> ready = promise.get_future().share();
};

Pictures::Pictures() = default;

// Drawings still under way finish into memory the workers share with them.
Pictures::~Pictures() = default;

uint64_t Pictures::backdropVersion(std::string_view name) {
  return drawingVersion(name, kBackdropWidth, kBackdropHeight);
}

bool Pictures::init(Workers* workers, PictureCache cache) {
  if (workers) workers_ = workers;
  cache_ = std::move(cache);
  for (size_t slot = 0; slot < kAtlasIcons.size(); ++slot) {
    const int column = static_cast<int>(slot) % kAtlasColumns;
    const int row = static_cast<int>(slot) / kAtlasColumns;
    // Half a texel in from the edges, so neighbours never bleed in.
    const float inset = 0.5f / kAtlasSize;
    // With 128 of 512 pixels a cell is 0.25 wide; slot 5 gets the offset 0.25 + 0.001 both ways
    // and the size 0.248.
    const float cell = static_cast<float>(kIconSize) / kAtlasSize;
    icons_.emplace(
        std::string(kAtlasIcons[slot]),
        glm::vec4(column * cell + inset, row * cell + inset, cell - 2 * inset, cell - 2 * inset));
  }
  const std::vector<uint8_t> pixels = atlasPixels();
  atlas_.upload(kAtlasSize, kAtlasSize, 4, pixels.data());
  return true;
}

std::vector<uint8_t> Pictures::atlasPixels() {
  const uint64_t version = drawingVersion("icons", kAtlasSize, kIconSize);
  if (auto kept = cache_.read("icons", version); kept && kept->size() == kAtlasBytes) {
    return std::move(*kept);
  }
  std::vector<uint8_t> pixels(kAtlasBytes, 0);
  // Each task writes the rows of its own cell, so no lock is needed. The pixels are captured by
  // reference, which needs forEach to return after the last icon is done.
  workers_->forEach(static_cast<int>(kAtlasIcons.size()), [&pixels](int slot) {
    const Bitmap icon = drawIcon(kAtlasIcons[static_cast<size_t>(slot)], kIconSize);
    const int column = slot % kAtlasColumns;
    const int row = slot / kAtlasColumns;
    for (int y = 0; y < kIconSize; ++y) {
      std::memcpy(&pixels[((static_cast<size_t>(row) * kIconSize + y) * kAtlasSize +
                           static_cast<size_t>(column) * kIconSize) *
                          4],
                  &icon.pixels[static_cast<size_t>(y) * kIconSize * 4],
                  static_cast<size_t>(kIconSize) * 4);
    }
  });
  cache_.write("icons", version, pixels);
  return pixels;
}

std::optional<glm::vec4> Pictures::iconRect(std::string_view name) const {
  const auto found = icons_.find(name);
  if (found == icons_.end()) return std::nullopt;
  return found->second;
}

// On a worker: the backdrop from the cache, or else its bands handed out to
// the workers.
void Pictures::readOrDraw(Workers* workers, const PictureCache& cache, const std::string& name,
                          const std::shared_ptr<Drawing>& drawing) {
  const uint64_t version = backdropVersion(name);
  if (auto kept = cache.read(name, version); kept && kept->size() == kBackdropBytes) {
    drawing->art.width = kBackdropWidth;
    drawing->art.height = kBackdropHeight;
    drawing->art.pixels = std::move(*kept);
    drawing->promise.set_value();
    return;
  }
  drawing->art = Bitmap(kBackdropWidth, kBackdropHeight);
  // Rounded up: 540 rows in 24 bands make 23 rows each. The last band is asked for 529 to 552, so
  // drawBackdropRows has to stop at the picture's height.
  constexpr int kRows = (kBackdropHeight + kBackdropBands - 1) / kBackdropBands;
  workers->split(
      kBackdropBands,
      [drawing, name](int band) {
        drawBackdropRows(drawing->art, name, band * kRows, (band + 1) * kRows);
      },
      [drawing, cache, name, version] {
        // Written before the promise is set, because backdrop empties the art as soon as it has
        // uploaded it.
        cache.write(name, version, drawing->art.pixels);
        drawing->promise.set_value();
      });
}

void Pictures::prepareScreens() {
  startBackdrops(kScreenBackdrops);
}

// One task takes the backdrops in turn, so that the first one's bands are
// the first in line and a start waits for its own screen only.
void Pictures::startBackdrops(std::span<const std::string_view> names) {
  std::vector<std::pair<std::string, std::shared_ptr<Drawing>>> started;
  for (std::string_view name : names) {
    // Entries stay in drawings_ after the upload, so a name is begun once at most.
    if (drawings_.contains(name)) continue;
    auto drawing = std::make_shared<Drawing>();
    drawings_.emplace(std::string(name), drawing);
    started.emplace_back(std::string(name), std::move(drawing));
  }
  if (started.empty()) return;
  // Copied along with the cache, so that the task doesn't reach through this, which may be gone
  // before the task ends.
  Workers* workers = workers_;
  workers->split(1, [workers, cache = cache_, started = std::move(started)](int) {
    for (const auto& [name, drawing] : started) readOrDraw(workers, cache, name, drawing);
  });
}

const gl::Texture* Pictures::backdrop(std::string_view name) {
  auto found = backdrops_.find(name);
  if (found != backdrops_.end()) return found->second.get();
  const std::array<std::string_view, 1> asked{name};
  startBackdrops(asked);
  // Found without a check: startBackdrops leaves an entry for the name, whether it began it now or
  // earlier.
  Drawing& drawing = *drawings_.find(name)->second;
  workers_->helpUntil(drawing.ready);
  auto texture = std::make_unique<gl::Texture>();
  texture->upload(drawing.art.width, drawing.art.height, 4, drawing.art.pixels.data());
  // Gives back the 2 MB of pixels; later calls are answered from backdrops_ above and don't look
  // at the art again.
  drawing.art = Bitmap();
  return backdrops_.emplace(std::string(name), std::move(texture)).first->second.get();
}

// The order of the tests matters: fixed names, the backdrop suffix, the thumbnail prefix, round
// buttons, then bare icons. A name none of them knows becomes a shaded panel. A backdrop's name
// may wait here for its drawing and upload a texture.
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
  // The prefix is 13 characters long, so coaster_thumb3 photographs the subject Coaster3; the car
  // icon is there for when no photograph can be had.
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
  // Tested before the plain icon lookup below: these names are in the atlas too and would
  // otherwise come out as bare icons without a button.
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
