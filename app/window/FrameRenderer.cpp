#include "app/window/FrameRenderer.h"

#include "app/window/ui/UiLayout.h"
#include "platform/core/World.h"

namespace cc {

bool FrameRenderer::init(std::string& error, std::vector<std::string>& warnings,
                         PictureCache cache) {
  if (!pictures_.init(&workers_, cache)) {
    error = "can't make the pictures";
    return false;
  }
  if (!world_.init(error, &workers_)) return false;
  std::string warning;
  if (!ui_.init(error, warning, cache, &workers_)) return false;
  if (!warning.empty()) warnings.push_back(warning);
  return true;
}

namespace {

// Half a second in: the first screens are made by then. The world's
// shaders are rehearsed from a second in.
constexpr int kFirstKeptFrame = 30;

}  // namespace

// A frame with the world in it is not kept: the frames after it draw it
// themselves. Copying frames starts once the game has settled, with a
// rehearsal of the copies each way.
void FrameRenderer::keepFrame(const glm::ivec2& drawable) {
  ++framesDrawn_;
  if (!holdFrames_ || framesDrawn_ < kFirstKeptFrame) return;
  if (framesDrawn_ <= kFirstKeptFrame + 1) {
    held_.rehearse(drawable, framesDrawn_ == kFirstKeptFrame + 1);
  } else if (world_.outcome() == WorldRenderer::Outcome::NoWorld) {
    held_.keep(drawable);
  } else {
    held_.forget();
  }
}

CameraView FrameRenderer::draw(World& world, const glm::ivec2& drawable,
                               const GameObject* focused) {
  const ScreenLayout layout = layoutScreen(world, glm::vec2(drawable));
  const bool covered = ui_.coversScreen(layout, pictures_);
  const bool mayHold = holdFrames_ && held_.holds(drawable);
  const CameraView view = world_.draw(world, drawable, pictures_, covered, mayHold);
  if (world_.outcome() == WorldRenderer::Outcome::Held) {
    held_.show();
    return view;
  }
  ui_.draw(world, layout, pictures_, world_, focused);
  outside_.draw(world, drawable, ui_, pictures_, world_);
  keepFrame(drawable);
  if (!screensPrepared_) {
    pictures_.prepareScreens();
    screensPrepared_ = true;
  }
  return view;
}

}  // namespace cc
