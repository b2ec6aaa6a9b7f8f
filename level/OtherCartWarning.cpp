#include "level/OtherCartWarning.h"

#include <glm/geometric.hpp>

#include "platform/core/World.h"

namespace cc {

namespace {

// The board is shown at the origin and waits 11 m up when closed: anything
// within a metre of the origin is shown.
constexpr float kShownWithin = 1.0f;

}  // namespace

void OtherCartWarning::describe(ClassBuilder<OtherCartWarning>& c) {
  c.field("board", &OtherCartWarning::board).field("caption", &OtherCartWarning::caption);
}

bool OtherCartWarning::boardInView() const {
  const GameObject* shown = board.get();
  return shown && shown->activeInHierarchy() &&
         glm::length(shown->transform().position()) < kShownWithin;
}

void OtherCartWarning::update() {
  GameObject* words = caption.get();
  if (!words) return;
  const bool wanted = boardInView();
  if (words->activeSelf() != wanted) words->setActive(wanted);
}

}  // namespace cc
