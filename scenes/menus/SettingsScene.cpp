/*
 * Builds the settings screen from top to bottom: title, ride gauge card, sound card, navigation
 * buttons and the shared social widgets. Two components hold its behaviour, Settings for sound and
 * navigation and RideGaugeSwitch for the gauge. The builder gives each one the images it works
 * with. The two switches call their component through a listener, while the plain buttons name an
 * operation on Settings as a string.
 */
#include "scenes/menus/MenuScreens.h"

#include "menus/RideGaugeSwitch.h"
#include "menus/Settings.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/SocialParts.h"

namespace cc::menu {

void buildSettings(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "settings_background", kNightSky);
  // Created before the widgets, since the sound switch and the navigation buttons below take this
  // component as their target.
  auto* settings = world.createObject("Settings").addComponent<Settings>();
  ui.label("Title", nullptr, screenTitle(400.0f), "Settings", {kTitleText, colours.ink});

  // The game's one setting on a card: its name on the left, the switch on
  // the right.
  const float rowY = 50.0f;
  ui.panel("SoundPanel", nullptr, {kCentre, {0.0f, rowY}, {560.0f, 150.0f}, kScreenLayer}, "panel",
           colours.panel);
  ui.label("SoundLabel", nullptr, {kCentre, {-100.0f, rowY}, {280.0f, 80.0f}, kScreenLayer + 1},
           "Sound", {kHeadingText, colours.ink, TextAlignment::Left});
  // One switch, two faces; the one shown says what a click does next.
  GameObject& soundSwitch = ui.widget("SoundSwitch", nullptr,
                                      {kCentre, {150.0f, rowY}, {180.0f, 90.0f}, kScreenLayer + 1});
  settings->music_On = &ui.image(soundSwitch, "sound_on", colours.go);
  settings->music_Off = &ui.image(soundSwitch, "sound_off", colours.neutral);
  // The click reads the "on" face instead of a separate flag. If that face is enabled the sound
  // goes off; if it is disabled or gone, the sound goes on.
  soundSwitch.addComponent<Button>()->addListener(*settings, [settings] {
    const Image* onFace = settings->music_On.get();
    if (onFace && onFace->enabled()) {
      settings->MusicOff();
    } else {
      settings->MusicOn();
    }
  });

  // The ride's gauge, on a card of its own above the sound.
  const float gaugeY = 178.0f;
  // With a height of 90 around 178 this card spans 133 to 223, which leaves 8 units above the
  // sound card's top edge at 125.
  auto* gaugeSwitch = world.createObject("RideGaugeSettings").addComponent<RideGaugeSwitch>();
  ui.panel("GaugePanel", nullptr, {kCentre, {0.0f, gaugeY}, {560.0f, 90.0f}, kScreenLayer}, "panel",
           colours.panel);
  ui.label("GaugeLabel", nullptr, {kCentre, {-100.0f, gaugeY}, {280.0f, 60.0f}, kScreenLayer + 1},
           "Ride gauge", {kActionText, colours.ink, TextAlignment::Left});
  GameObject& gaugeFaces = ui.widget(
      "GaugeSwitch", nullptr, {kCentre, {150.0f, gaugeY}, {150.0f, 64.0f}, kScreenLayer + 1});
  gaugeSwitch->gauge_On = &ui.image(gaugeFaces, "button", colours.go);
  gaugeSwitch->gauge_Off = &ui.image(gaugeFaces, "button", colours.neutral);
  gaugeSwitch->caption = &ui.text(gaugeFaces, "On", {ui::kButtonText, colours.ink});
  gaugeFaces.addComponent<Button>()->addListener(*gaugeSwitch,
                                                 [gaugeSwitch] { gaugeSwitch->Toggle(); });

  ui.button("BackBtn", nullptr, topBarSlot(0), "Back", colours.neutral, *settings, "LoadBack");
  // Centred at -150 and 150, the two buttons span -280 to -20 and 20 to 280, so their outer edges
  // line up with the 560-wide cards.
  const glm::vec2 wide{260.0f, 88.0f};
  ui.button("HomeBtn", nullptr, {kCentre, {-150.0f, -130.0f}, wide, kScreenLayer}, "Garage",
            colours.blue, *settings, "LoadHome", Value::none(), kActionText);
  ui.button("MoreGamesBtn", nullptr, {kCentre, {150.0f, -130.0f}, wide, kScreenLayer}, "More Games",
            colours.gold, *settings, "MoreGames", Value::none(), kActionText);
  addRateButton(ui, topBarRightEnd());
  addFollowPanel(ui, -262.0f);
  addGameServicesButtons(ui);
  finishScreen(ui, Music::Plays);
}

}  // namespace cc::menu
