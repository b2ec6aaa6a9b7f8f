/*
 * Builds the main menu around one MainMenu component. buildMenu opens the shared screen, creates
 * the component and then makes the widgets, storing pointers to several of them in its fields and
 * passing it as the target of its buttons. A button gives its operation as a string, so a renamed
 * operation has to be changed here as well. The exit popup stands apart, with its own ExitPopUp
 * component as the target of its answers.
 */
#include "scenes/menus/MenuScreens.h"

#include <string>
#include <utility>

#include "menus/ExitPopUp.h"
#include "menus/MainMenu.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/SocialParts.h"

namespace cc::menu {

namespace {

// The chain is holder, dim, box: the dim is the parent of the box and lies a layer below it, so
// hiding the dim hides the whole popup. The ExitPopUp component sits on the holder, outside that
// part, and can stay active meanwhile.
void addExitPopUp(const UiBuilder& ui) {
  GameObject& holder = ui.world().createObject("ExitPopUp");
  auto* popUp = holder.addComponent<ExitPopUp>();
  GameObject& dim = ui.cover("ExitInNoNet", &holder, kPopupLayer, ui.palette().shade);
  const QuestionBox asked = addQuestionBox(ui, &dim, kPopupLayer + 1,
                                           {"PopUp", "ExitQuestion", "Leave Coaster Conductor?",
                                            "YesBtn", "YesClick", "NoBtn", "NoClick"},
                                           *popUp);
  popUp->ExitInNoNet = &dim;
  popUp->PopUp = asked.box;
  popUp->YesBtn = asked.yes;
  popUp->NoBtn = asked.no;
}

// Nested the other way round from the exit popup: quitPage is the box itself, and the shade is its
// child.
void addQuitPage(const UiBuilder& ui, MainMenu& menu) {
  menu.quitPage = &addQuestionPage(ui,
                                   {"QuitPage", "QuitQuestion", "Leave the park?", "QuitYesBtn",
                                    "QuitYes", "QuitNoBtn", "QuitNo"},
                                   menu);
}

// A round button in a bottom corner that appears once the menu has settled.
Image& addFadeButton(const UiBuilder& ui, std::string name, const glm::vec2& corner, float slot,
                     std::string picture, MainMenu& menu, std::string operation) {
  const float side = 96.0f;
  // Slots count inwards from the corner, 96 wide and 24 apart: slot 0 is centred at kEdgeMargin +
  // 48 and slot 1 at kEdgeMargin + 168. Offsets grow to the right, so a right-hand corner takes
  // the negative one.
  const float inset = kEdgeMargin + side * 0.5f + slot * (side + 24.0f);
  const Place place{corner,
                    {corner.x < 0.5f ? inset : -inset, kEdgeMargin + side * 0.5f},
                    {side, side},
                    kScreenLayer};
  GameObject& object = ui.widget(std::move(name), nullptr, place);
  Image& image = ui.image(object, std::move(picture), ui.palette().gold);
  // The zero alpha sits on the group, not in the colour of the returned image, which is gold from
  // the start.
  object.addComponent<CanvasGroup>()->setAlpha(0.0f);
  object.addComponent<Button>()->addListener(Ref<Component>(&menu), std::move(operation));
  return image;
}

}  // namespace

void buildMenu(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "menu_background", kDaySky);
  auto* menu = world.createObject("MainMenu").addComponent<MainMenu>();

  menu->title =
      &ui.label("Title", nullptr, {kTop, {0.0f, -150.0f}, {1000.0f, 130.0f}, kScreenLayer},
                "Coaster Conductor", {kLogoText, colours.gold})
           .gameObject();
  // One column, evenly spaced, Play the largest.
  const glm::vec2 wide{380.0f, 88.0f};
  // Play spans 88 down to -16, Settings -40 to -128 and Quit -152 to -240, so both gaps are 24
  // although Play is taller. A new height means moving the centres too.
  const Place play{kCentre, {0.0f, 36.0f}, {380.0f, 104.0f}, kScreenLayer};
  const Place settings{kCentre, {0.0f, -84.0f}, wide, kScreenLayer};
  const Place quit{kCentre, {0.0f, -196.0f}, wide, kScreenLayer};
  menu->MainButtons = {&ui.button("PlayBtn", nullptr, play, "Play", colours.go, *menu, "LoadOnPlay",
                                  Value::none(), kHeadingText),
                       &ui.button("SettingsBtn", nullptr, settings, "Settings", colours.blue, *menu,
                                  "LoadOnSettings", Value::none(), kActionText),
                       &ui.button("QuitBtn", nullptr, quit, "Quit", colours.danger, *menu,
                                  "OnQuitNo", Value::none(), kActionText)};
  // In the right-hand corner the leaderboard has slot 0, nearest the edge; achievements stands
  // inside it in slot 1, though it comes earlier in this list.
  menu->fadeButtons = {
      &addFadeButton(ui, "MoreGamesBtn", kBottomLeft, 0.0f, "more_games", *menu, "MoreGames"),
      &addFadeButton(ui, "AchievementsBtn", kBottomRight, 1.0f, "achievements", *menu,
                     "Achievement"),
      &addFadeButton(ui, "LeaderboardBtn", kBottomRight, 0.0f, "leaderboard", *menu,
                     "LeaderBoard")};

  Image& bar =
      ui.panel("LoadingBg", nullptr, {kBottom, {0.0f, 24.0f}, {800.0f, 16.0f}, kScreenLayer}, "bar",
               colours.gold);
  // With a fill of zero nothing of the bar shows, and it has no frame, so the bottom edge looks
  // empty until the amount is raised.
  bar.setFillMethod(FillMethod::Horizontal);
  bar.setFillAmount(0.0f);
  menu->loadingBg = &bar;

  // Beside the column of main buttons, clear of the title.
  addRateButton(ui, {kRight, {-kEdgeMargin - kTopButton.x * 0.5f, 0.0f}, kTopButton, kScreenLayer});
  addFollowColumn(ui);
  addQuitPage(ui, *menu);
  addExitPopUp(ui);
  finishScreen(ui, Music::Plays);
}

}  // namespace cc::menu
