/*
 * Builds four demonstration scenes for the advertising framework. Each builder opens the common
 * backdrop, creates the scene's component, and then adds widgets that call this component's
 * operations by name. Fields such as CoinsTxt are filled in by the builder, which gives the
 * component its access to the widgets. The in-game scene also holds three popups, each with its
 * own component and linked to one another by pointers. Scenes and component classes are registered
 * separately at the bottom.
 */
#include "scenes/samples/SampleScenes.h"

#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "promo/InGameSample.h"
#include "promo/LevelCompleteSample.h"
#include "promo/LevelFailSample.h"
#include "promo/LevelSelectionSample.h"
#include "promo/MenuSample.h"
#include "promo/PreLFPage.h"
#include "promo/UpgradeSample.h"
#include "scenes/UiBuilder.h"

namespace cc {

namespace {

using ui::kActionText;
using ui::kBackdropLayer;
using ui::kButtonText;
using ui::kCentre;
using ui::kEdgeMargin;
using ui::kHeadingText;
using ui::kPopupLayer;
using ui::kScreenLayer;
using ui::kTitleText;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
using ui::Place;
using ui::UiBuilder;

// The grid takes its column count and spacing from here; with three columns a row is 3 * 300 + 2 *
// 16 = 932 units wide.
constexpr glm::vec2 kGridButton{300.0f, 70.0f};
constexpr float kGridGap = 16.0f;
constexpr int kGridColumns = 3;
constexpr glm::vec2 kPopupBox{620.0f, 400.0f};
constexpr int kSampleLevels = 5;

// The demonstration screens wear plain workshop colours, so nobody mistakes
// them for the game's own screens.
constexpr glm::vec4 kWorkshopBlue{0.16f, 0.2f, 0.3f, 1.0f};

// Describes one button for the grid or a popup. The caption is a std::string because level
// captions are put together at run time, while name and operation are bare pointers that must
// outlive the description; string literals do. Operations without a parameter leave argument at
// its default.
struct SampleButton {
  const char* name;
  std::string caption;
  const char* operation;
  Value argument = Value::none();
};

// The part every sample scene starts with. It brings its own camera, tagged as the main one, since
// a scene is built from nothing.
void openSampleScreen(const UiBuilder& ui, const std::string& title) {
  GameObject& camera = ui.world().createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<Camera>();
  ui.cover("SampleBackdrop", nullptr, kBackdropLayer, kWorkshopBlue);
  ui.label("SampleTitle", nullptr, {kTop, {0.0f, -60.0f}, {700.0f, 80.0f}, kScreenLayer}, title,
           {kTitleText, ui.palette().gold});
}

// Returns the text so that the caller can store it in its component's CoinsTxt. The offset of 130
// is half the pill's width, which keeps its right side on the edge margin.
Text& addCoinsText(const UiBuilder& ui) {
  return ui.pill("CoinsTxt", nullptr,
                 {kTopRight, {-kEdgeMargin - 130.0f, -60.0f}, {260.0f, 60.0f}, kScreenLayer},
                 "Coins:", {kButtonText, ui.palette().gold});
}

// The target must offer an operation called "BackClick", as the name is fixed here.
void addBackButton(const UiBuilder& ui, Component& target) {
  ui.button("BackBtn", nullptr,
            {kTopLeft, {kEdgeMargin + 80.0f, -60.0f}, {160.0f, 70.0f}, kScreenLayer}, "Back",
            ui.palette().neutral, target, "BackClick");
}

// Buttons in rows of three under the title, in reading order.
void addButtonGrid(const UiBuilder& ui, Component& target, const std::vector<SampleButton>& buttons,
                   const glm::vec4& colour) {
  // Column 0 is centred at -466 + 150 = -316, and the next two at 0 and 316. Rows start at -170
  // and go down by 86 each. Button 4 therefore lands in column 1 of row 1, at (0, -256). A last
  // row that is not full stays on the left instead of being centred.
  const float rowWidth = kGridColumns * kGridButton.x + (kGridColumns - 1) * kGridGap;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int column = static_cast<int>(i) % kGridColumns;
    const int row = static_cast<int>(i) / kGridColumns;
    const glm::vec2 position{
        -rowWidth * 0.5f + kGridButton.x * 0.5f + column * (kGridButton.x + kGridGap),
        -170.0f - row * (kGridButton.y + kGridGap)};
    const SampleButton& button = buttons[i];
    ui.button(button.name, nullptr, {kTop, position, kGridButton, kScreenLayer}, button.caption,
              colour, target, button.operation, button.argument, kButtonText);
  }
}

// The component comes before the grid because each button needs it as its target. The thirteen
// buttons fill four rows and put one in a fifth, at -170 - 4 * 86 = -514.
void buildMenuSample(World& world) {
  const UiBuilder ui(world);
  openSampleScreen(ui, "Framework Menu");
  auto* menu = world.createObject("MenuSample").addComponent<MenuSample>();
  menu->CoinsTxt = &addCoinsText(ui);
  addButtonGrid(ui, *menu,
                {{"PlayBtn", "Play", "PlayClick"},
                 {"WatchVideoBtn", "Watch Video", "WatchVideoClick"},
                 {"ShowRewardVideoBtn", "Reward Video 1000", "ShowRewardVideoClick"},
                 {"ShowAdBtn", "Show Ad", "ShowAdClick"},
                 {"LeaderBoardsBtn", "Leaderboards", "LeaderBoardsClick"},
                 {"AchievementsBtn", "Achievements", "AchievementsClick"},
                 {"MoreGamesBtn", "More Games", "MoreGamesClick"},
                 {"SubmitScoreBtn", "Submit Score", "SubmitScoreClick"},
                 {"FBLogInBtn", "Facebook Log In", "FBLogInClick"},
                 {"FBShareBtn", "Facebook Share", "FBShareClick"},
                 {"IronSourceLoadBtn", "IS Load", "IronSourceLoadClick"},
                 {"IronSourceInterstitialBtn", "IS Interstitial", "IronSourceInterstitialClick"},
                 {"IronSourceVideoBtn", "IS Video", "IronSourceVideoClick"}},
                ui.palette().blue);
}

void buildLevelSelectionSample(World& world) {
  const UiBuilder ui(world);
  openSampleScreen(ui, "Framework Levels");
  auto* screen = world.createObject("LevelSelectionSample").addComponent<LevelSelectionSample>();
  screen->CoinsTxt = &addCoinsText(ui);
  addBackButton(ui, *screen);
  std::vector<SampleButton> buttons;
  // The level buttons share one name and one operation, so the argument is what tells LevelClick
  // which level was chosen. Levels count from 1, matching the caption.
  for (int level = 1; level <= kSampleLevels; ++level) {
    buttons.push_back(
        {"LevelBtn", "Level " + std::to_string(level), "LevelClick", Value::of(level)});
  }
  // As the sixth entry it completes the second row of the grid.
  buttons.push_back({"WatchVideoBtn", "Watch Video", "WatchVideoClick"});
  addButtonGrid(ui, *screen, buttons, ui.palette().go);
}

// The smallest of the grid scenes: its two buttons take the left and middle columns of the first
// row.
void buildUpgradeSample(World& world) {
  const UiBuilder ui(world);
  openSampleScreen(ui, "Framework Upgrade");
  auto* screen = world.createObject("UpgradeSample").addComponent<UpgradeSample>();
  screen->CoinsTxt = &addCoinsText(ui);
  addBackButton(ui, *screen);
  addButtonGrid(
      ui, *screen,
      {{"CarBtn", "Car", "CarClick"}, {"WatchVideoBtn", "Watch Video", "WatchVideoClick"}},
      ui.palette().go);
}

// A hidden popup page: a dim over the screen, the box that slides in and
// its buttons.
struct SamplePopUp {
  // Neither pointer owns its object. The popup's component is added to the page, and its PopUp
  // field is pointed at the box.
  GameObject* page;
  GameObject* box;
};

// The object names derive from the given one, so "PreLFPage" yields "PreLFPageBox" and
// "PreLFPageTitle". Layers rise from page to box to contents, which keeps the dim behind the box
// and the text in front of it.
SamplePopUp addSamplePopUp(const UiBuilder& ui, const char* name, const char* title) {
  GameObject& page = ui.cover(name, nullptr, kPopupLayer, ui.palette().shade);
  GameObject& box =
      ui.panel(std::string(name) + "Box", &page,
               {kCentre, {0.0f, 0.0f}, kPopupBox, kPopupLayer + 1}, "panel", ui.palette().panel)
          .gameObject();
  ui.label(std::string(name) + "Title", &box,
           {kCentre, {0.0f, 140.0f}, {560.0f, 70.0f}, kPopupLayer + 2}, title,
           {kHeadingText, ui.palette().gold});
  return {&page, &box};
}

// Centres the row whatever its length. The step is 192, so two buttons sit at -96 and 96, three at
// -192, 0 and 192. Three reach 282 units to each side and fit the box's 310; a fourth would not
// fit at this width.
void addPopUpButtons(const UiBuilder& ui, GameObject& box, Component& target,
                     const std::vector<SampleButton>& buttons) {
  const float width = 180.0f;
  const float step = width + 12.0f;
  const float first = -step * 0.5f * static_cast<float>(buttons.size() - 1);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const SampleButton& button = buttons[i];
    ui.button(
        button.name, &box,
        {kCentre, {first + step * static_cast<float>(i), -120.0f}, {width, 70.0f}, kPopupLayer + 2},
        button.caption, ui.palette().go, target, button.operation, button.argument, kButtonText);
  }
}

// Returns the component, since the crash page built next needs a pointer to it.
LevelFailSample& addLevelFailSample(const UiBuilder& ui) {
  const SamplePopUp popUp = addSamplePopUp(ui, "LevelFailSample", "Level Failed");
  auto* failed = popUp.page->addComponent<LevelFailSample>();
  failed->PopUp = popUp.box;
  addPopUpButtons(ui, *popUp.box, *failed,
                  {{"LFCloseBtn", "Menu", "CloseClick"}, {"LFRetryBtn", "Retry", "RetryClick"}});
  return *failed;
}

// Takes the level-failed popup as a parameter and keeps its address in levelFailPopUp, which
// forces that popup to be built first.
PreLFPage& addPreLFPage(const UiBuilder& ui, LevelFailSample& failed) {
  const SamplePopUp popUp = addSamplePopUp(ui, "PreLFPage", "You Crashed");
  auto* page = popUp.page->addComponent<PreLFPage>();
  page->PopUp = popUp.box;
  page->levelFailPopUp = &failed;
  addPopUpButtons(ui, *popUp.box, *page,
                  {{"PreLFCloseBtn", "Close", "CloseClick"},
                   {"PreLFWatchVideoBtn", "Watch Video", "WatchVideoClick"},
                   {"PreLFContinueBtn", "Continue", "ContinueClick"}});
  return *page;
}

LevelCompleteSample& addLevelCompleteSample(const UiBuilder& ui) {
  const SamplePopUp popUp = addSamplePopUp(ui, "LevelCompleteSample", "Level Complete");
  auto* complete = popUp.page->addComponent<LevelCompleteSample>();
  complete->PopUp = popUp.box;
  // The reward line sits between the title at 140 and the double button at -40.
  complete->RewardTxt =
      &ui.label("RewardTxt", popUp.box, {kCentre, {0.0f, 40.0f}, {500.0f, 60.0f}, kPopupLayer + 2},
                "Reward:", {kActionText, ui.palette().ink});
  addPopUpButtons(ui, *popUp.box, *complete,
                  {{"LCCloseBtn", "Menu", "CloseClick"},
                   {"LCRetryBtn", "Retry", "RetryClick"},
                   {"LCNextBtn", "Next", "NextClick"}});
  // Placed by hand because it is wider than the row's buttons. It covers -72 to -8 in height,
  // which leaves 13 units above the row, whose top edge is at -85.
  ui.button("LCDoubleBtn", popUp.box, {kCentre, {0.0f, -40.0f}, {300.0f, 64.0f}, kPopupLayer + 2},
            "Double Reward", ui.palette().gold, *complete, "DoubleRewardClick");
  return *complete;
}

// Puts the whole in-game flow in one scene: the level's own two buttons and the three popups.
// Operation names such as "CloseClick" and "RetryClick" recur between popups, but each button is
// bound to the component of its own popup.
void buildInGameSample(World& world) {
  const UiBuilder ui(world);
  openSampleScreen(ui, "Framework Level");
  auto* level = world.createObject("InGameSample").addComponent<InGameSample>();
  level->LevelTxt =
      &ui.label("LevelTxt", nullptr, {kCentre, {0.0f, 80.0f}, {500.0f, 80.0f}, kScreenLayer},
                "Level", {kTitleText, ui.palette().ink});
  GameObject& complete = ui.button(
      "LevelCompleteBtn", nullptr, {kCentre, {-170.0f, -60.0f}, {300.0f, 80.0f}, kScreenLayer},
      "Level Complete", ui.palette().go, *level, "LevelCompleteClick", Value::none(), kActionText);
  GameObject& fail = ui.button(
      "LevelFailBtn", nullptr, {kCentre, {170.0f, -60.0f}, {300.0f, 80.0f}, kScreenLayer},
      "Level Failed", ui.palette().danger, *level, "LevelFailClick", Value::none(), kActionText);
  // ui.button returns the object, while these fields want the Button component on it.
  level->LevelCompleteBtn = complete.getComponent<Button>();
  level->LevelFailBtn = fail.getComponent<Button>();
  // Order matters: the crash page needs the failed popup. The level receives only the crash page
  // and the complete popup here; the failed popup is linked through the crash page's
  // levelFailPopUp.
  LevelFailSample& failed = addLevelFailSample(ui);
  level->preLevelFailedPopUp = &addPreLFPage(ui, failed);
  level->completePopUp = &addLevelCompleteSample(ui);
}

}  // namespace

// Maps each scene name to its builder without running it, so nothing is created until a scene is
// opened.
void addSampleScenes(SceneRegistry& scenes) {
  scenes.add("MenuSample", buildMenuSample);
  scenes.add("LevelSelectionSample", buildLevelSelectionSample);
  scenes.add("UpgradeSample", buildUpgradeSample);
  scenes.add("InGameSample", buildInGameSample);
}

// Lists the seven components that the builders above attach, popups included. A component class
// added to these screens belongs here too.
void registerSampleClasses() {
  registerClass<MenuSample>();
  registerClass<LevelSelectionSample>();
  registerClass<UpgradeSample>();
  registerClass<InGameSample>();
  registerClass<LevelCompleteSample>();
  registerClass<PreLFPage>();
  registerClass<LevelFailSample>();
}

}  // namespace cc
