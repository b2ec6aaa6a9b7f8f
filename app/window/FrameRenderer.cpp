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
  if (!world_.init(error)) return false;
  std::string warning;
  if (!ui_.init(error, warning, cache, &workers_)) return false;
  if (!warning.empty()) warnings.push_back(warning);
  return true;
}

CameraView FrameRenderer::draw(World& world, const glm::ivec2& drawable,
                               const GameObject* focused) {
  const ScreenLayout layout = layoutScreen(world, glm::vec2(drawable));
  const bool covered = ui_.coversScreen(layout, pictures_);
  const CameraView view = world_.draw(world, drawable, pictures_, covered);
  ui_.draw(world, layout, pictures_, world_, focused);
  outside_.draw(world, drawable, ui_, pictures_, world_);
  if (!screensPrepared_) {
    pictures_.prepareScreens();
    screensPrepared_ = true;
  }
  return view;
}

}  // namespace cc
