#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/window/render/HeldFrame.h"
#include "app/window/render/WorldRenderer.h"
#include "app/window/ui/OutsideOverlay.h"
#include "app/window/ui/Pictures.h"
#include "app/window/ui/UiRenderer.h"

namespace cc {

class GameObject;
class World;

// One whole frame of the game: the 3D world through its camera, then the
// screens over it. Needs a current OpenGL 3.3 context.
class FrameRenderer {
 public:
  // False with the reason when the shaders can't be built; warnings say what
  // the game runs without (a font). Pictures drawn once are kept in the
  // cache, when it has a folder.
  bool init(std::string& error, std::vector<std::string>& warnings, PictureCache cache = {});
  void setShadows(bool on) { world_.setShadows(on); }
  // Scene changes without a long frame: the world's shaders prepared ahead,
  // and a new scene's scenery made on the workers while the frame before it
  // is shown again, rather than all in its first frame. Off by default: a
  // screenshot shows a scene's first frame whole, drawn as it always was.
  void smoothSceneChanges(bool on) {
    holdFrames_ = on;
    world_.rehearseShaders(on);
  }

  CameraView draw(World& world, const glm::ivec2& drawable, const GameObject* focused);
  // Over the frame just drawn.
  void drawOverlay(const OverlayPicture& picture, const glm::ivec2& drawable) {
    ui_.drawOverlay(picture, glm::vec2(drawable));
  }
  const WorldRenderer::Stats& stats() const { return world_.stats(); }
  // What the outside clients show over the game; it takes the pointer then.
  OutsideOverlay& outside() { return outside_; }

 private:
  void keepFrame(const glm::ivec2& drawable);

  // First: the pictures' drawings under way use them to the end.
  Workers workers_;
  Pictures pictures_;
  WorldRenderer world_;
  UiRenderer ui_;
  OutsideOverlay outside_;
  // The last frame that showed no world (a menu, the loading screen), while
  // the frame after it may be held.
  HeldFrame held_;
  bool holdFrames_ = false;
  int framesDrawn_ = 0;
  bool screensPrepared_ = false;
};

}  // namespace cc
