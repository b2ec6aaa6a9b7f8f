#include "app/window/render/Rehearsal.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/FrameSight.h"
#include "platform/core/Math.h"

namespace cc {

namespace {

// As small as a picture can be: the rehearsal's pixels only need to exist.
constexpr int kPhotoSize = 4;

}  // namespace

Rehearsal::Step Rehearsal::take() {
  if (next_ == Step::Done) return Step::Done;
  if (!standIn_) makeStandIn();
  const Step step = next_;
  next_ = static_cast<Step>(static_cast<int>(next_) + 1);
  return step;
}

void Rehearsal::finish() {
  next_ = Step::Done;
  standIn_.reset();
}

void Rehearsal::makeStandIn() {
  standIn_ = std::make_unique<StandIn>();
  StandIn& s = *standIn_;
  s.box = makeBox();
  const glm::mat4 place(1.0f);
  s.plain.add(s.box, place, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f));
  s.pictured.add(s.box, place, glm::vec3(1.0f), 0.0f, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // The address stays good because the box lives in the same heap object as this list.
  s.still.push_back({&s.box, place});
  s.geometry.addPart({s.box}, {0, 0, 0, 0});
  s.geometry.upload();
  const gl::IndexRange whole = s.geometry.parts().front().details[0];
  StaticSelection::add(s.seen.lit, s.seen.litTriangles, whole);
  StaticSelection::add(s.seen.litUnshadowed, s.seen.litUnshadowedTriangles, whole);
  StaticSelection::add(s.seen.shadow, s.seen.shadowTriangles, whole);
  // A sky dark enough overhead for stars.
  s.night.skyTopColor = glm::vec3(0.02f, 0.03f, 0.08f);
  s.eye = glm::vec3(1.5f, 1.0f, -2.5f);
  // Looks from the eye back to the origin, where the box is placed.
  s.view = viewOf(s.eye, lookRotation(-s.eye, axis::up));
  s.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  s.photo.create(kPhotoSize, kPhotoSize);
}

}  // namespace cc
