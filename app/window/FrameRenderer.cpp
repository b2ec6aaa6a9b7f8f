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

CameraView FrameRenderer::draw(World& world, const glm::ivec2& drawable,
                               const GameObject* focused) {
  const ScreenLayout layout = layoutScreen(world, glm::vec2(drawable));
  const bool covered = ui_.coversScreen(layout, pictures_);
  const bool mayHold = holdFrames_ && held_.holds(drawable);
  if (mayHold && !heldShown_) {
    // Showing a kept frame is prepared by the driver at its first use: done
    // once ahead on a corner that this frame draws over.
    held_.show(glm::ivec2(1));
    heldShown_ = true;
  }
  const CameraView view = world_.draw(world, drawable, pictures_, covered, mayHold);
  if (world_.outcome() == WorldRenderer::Outcome::Held) {
    held_.show(drawable);
    return view;
  }
  ui_.draw(world, layout, pictures_, world_, focused);
  outside_.draw(world, drawable, ui_, pictures_, world_);
  // A frame with the world in it is not kept: the frames after it draw it
  // themselves. Nor is the very first, which the player waits for.
  ++framesDrawn_;
  if (holdFrames_ && framesDrawn_ > 1 && world_.outcome() == WorldRenderer::Outcome::NoWorld) {
    held_.keep(drawable);
  } else {
    held_.forget();
  }
  if (!screensPrepared_) {
    pictures_.prepareScreens();
    screensPrepared_ = true;
  }
  return view;
}

}  // namespace cc
