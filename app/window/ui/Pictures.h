#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/window/gl/GlObjects.h"
#include "app/window/ui/PictureCache.h"
#include "app/window/ui/Workers.h"

namespace cc {

// How a picture is drawn, by name.
enum class PictureKind {
  Flat,       // the tint alone ("fade", "shade", no picture)
  Panel,      // a rounded, shaded box drawn by the shader
  Icon,       // a picture of the atlas
  Backdrop,   // a full-screen picture of its own
  Thumbnail,  // a scene object photographed (a coaster car in the garage)
};

struct PictureStyle {
  PictureKind kind = PictureKind::Flat;
  // Panel: corner radius as a fraction of the shorter side (0.5: a pill),
  // how much it bulges (gradient and bevel), the gloss on its top half and
  // a light border line.
  float corner = 0.2f;
  float bevel = 1.0f;
  float gloss = 1.0f;
  float border = 0.0f;
  // Icon: where in the atlas. Panels may carry an icon on top, in white.
  std::optional<glm::vec4> icon;
  // Backdrop: its texture.
  const gl::Texture* texture = nullptr;
  // Thumbnail: the object to photograph.
  std::string subject;
};

// The generated pictures of the game: the icon atlas, made at start, and the
// screens' backdrops: the first screen's when it shows, the others begun
// after the first frame on the workers (or read from the cache) and waited
// for only if a screen shows one before it is done.
class Pictures {
 public:
  static constexpr int kIconSize = 128;
  static constexpr int kBackdropWidth = 960;
  static constexpr int kBackdropHeight = 540;

  Pictures();
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // Without workers every picture is drawn on this thread when it is first
  // needed; without a cache folder every run draws them anew. The workers
  // must outlive the pictures.
  bool init(Workers* workers = nullptr, PictureCache cache = {});
  // Begins every screen's backdrop (those not yet asked for) in the
  // background: after the first frame, so that they don't hold it up.
  void prepareScreens();
  PictureStyle styleOf(std::string_view name);
  // The icon's place in the atlas (offset, size), for pictures on 3D shapes.
  std::optional<glm::vec4> iconRect(std::string_view name) const;
  const gl::Texture& atlas() const { return atlas_; }

  // The version a backdrop is kept under in the cache.
  static uint64_t backdropVersion(std::string_view name);

 private:
  struct Drawing;

  const gl::Texture* backdrop(std::string_view name);
  void startBackdrops(std::span<const std::string_view> names);
  static void readOrDraw(Workers* workers, const PictureCache& cache, const std::string& name,
                         const std::shared_ptr<Drawing>& drawing);
  std::vector<uint8_t> atlasPixels();

  Workers onThisThread_{0};
  Workers* workers_ = &onThisThread_;
  PictureCache cache_;
  gl::Texture atlas_;
  std::map<std::string, glm::vec4, std::less<>> icons_;
  std::map<std::string, std::shared_ptr<Drawing>, std::less<>> drawings_;
  std::map<std::string, std::unique_ptr<gl::Texture>, std::less<>> backdrops_;
};

}  // namespace cc
