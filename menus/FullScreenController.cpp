/*
 * Leaves full-screen mode and returns to it one second later, with a stored flag that makes later
 * launches skip both steps.
 */
#include "menus/FullScreenController.h"

#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {
constexpr double kBackToFullScreenDelay = 1.0;
}  // namespace

void FullScreenController::describe(ClassBuilder<FullScreenController>& c) {
  c.op("ShowFullScreen", &FullScreenController::ShowFullScreen);
}

void FullScreenController::awake() {
  if (world().store().getInt(keys::enableFullScreen, 0) != 0) return;
  world().services().setFullScreen(false);
  invoke("ShowFullScreen", kBackToFullScreenDelay);
}

void FullScreenController::ShowFullScreen() {
  world().services().setFullScreen(true);
  // Stored only after the switch back, so a run that ends before the timer fires leaves the flag
  // unset.
  world().store().setInt(keys::enableFullScreen, 1);
}

}  // namespace cc
