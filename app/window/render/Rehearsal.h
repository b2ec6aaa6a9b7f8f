#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/Batch.h"
#include "app/window/render/MeshData.h"
#include "app/window/render/StaticGeometry.h"
#include "app/window/render/StaticSelection.h"
#include "platform/render/Environment.h"

namespace cc {

// A software renderer prepares each of its shaders, for the state it is drawn
// with, only at its first draw: a level's first frame would pay for all of
// the world's at once. A rehearsal draws a tiny stand-in world through every
// pass, a step per frame, on frames where nothing of the world shows (an
// opaque screen lies over it all), so that they are ready when a level comes.
// This holds the stand-in; WorldRenderer draws it.
class Rehearsal {
 public:
  // What the steps draw, in order.
  enum class Step { Shadows, Plain, Ground, Rails, Pictured, Photo, Sky, StarrySky, Done };

  // The stand-in, made at the first step.
  struct StandIn {
    MeshData box;
    Batch plain;
    Batch pictured;
    Batch nothing;
    std::vector<StillShape> still;
    StaticGeometry geometry;
    // The stand-in's one part, where the camera and the sun see it.
    StaticSelection seen;
    StaticSelection unseen;
    EnvironmentLook look;
    EnvironmentLook night;
    glm::vec3 eye{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // A photograph's kind of target, for the garage's studio.
    gl::RenderTarget photo;
  };

  bool finished() const { return next_ == Step::Done; }
  // The step to draw now, the stand-in made first; Done once all are.
  Step take();
  // Every step drawn: the stand-in is let go.
  void finish();
  const StandIn& standIn() const { return *standIn_; }
  StandIn& standIn() { return *standIn_; }

 private:
  void makeStandIn();

  Step next_ = Step::Shadows;
  std::unique_ptr<StandIn> standIn_;
};

}  // namespace cc
