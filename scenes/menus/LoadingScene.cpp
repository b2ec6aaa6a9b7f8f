/*
 * Lays out the loading screen and gives the Loading component pointers to the two widgets that
 * change, the bar and the progress text, calling the camera, backdrop and fade helpers itself
 * instead of openScreen and finishScreen, so that it registers no clips and adds neither a back
 * key nor menu music.
 */
#include "scenes/menus/MenuScreens.h"

#include "menus/Loading.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "scenes/menus/MenuParts.h"

namespace cc::menu {

void buildLoading(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  addCamera(world);
  addBackdrop(ui, "loading_background", kNightSky);
  auto* loading = world.createObject("Loading").addComponent<Loading>();
  ui.label("LoadingTitle", nullptr, {kCentre, {0.0f, 120.0f}, {900.0f, 100.0f}, kScreenLayer},
           "Loading the ride\u2026", {56, colours.ink});
  ui.panel("LoadingBarFrame", nullptr, {kCentre, {0.0f, 0.0f}, {820.0f, 56.0f}, kScreenLayer},
           "bar_frame", colours.darkInk);
  // Ten units shorter than its frame at each end and eight at top and bottom, and one layer
  // higher, so the frame shows as a rim.
  Image& bar =
      ui.panel("LoadingBar", nullptr, {kCentre, {0.0f, 0.0f}, {800.0f, 40.0f}, kScreenLayer + 1},
               "bar", colours.gold);
  bar.setFillMethod(FillMethod::Horizontal);
  bar.setFillAmount(0.0f);
  loading->fillBar = &bar;
  // Empty until the load has started.
  loading->progressTxt =
      &ui.label("ProgressTxt", nullptr, {kCentre, {0.0f, -80.0f}, {300.0f, 70.0f}, kScreenLayer},
                "", {kHeadingText, colours.gold});
  ui.pill("LoadingTip", nullptr, {kBottom, {0.0f, 70.0f}, {1040.0f, 60.0f}, kScreenLayer},
          "Tip: brake before the station, and keep it slow where the track says so.",
          {kBodyText, colours.ink});
  addFadeOverlay(ui);
}

}  // namespace cc::menu
