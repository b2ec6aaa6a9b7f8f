/*
 * Checks how the menu screens change and how their fade overlay behaves. Each row of a table opens
 * a screen, waits for the overlay to clear, taps a button and looks at the scene just before and
 * just after 0.3 seconds, together with the click and the overlay's alpha. Two further tests on
 * the same menu fixture check that the overlay fades out on each screen and that the click is
 * played as a one-shot. The sound setting is stored before the screen opens, with 0 for on and 1
 * for off.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "menus/BgFade.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

struct Transition {
  const char* from;
  const char* buttonName;
  const char* to;
  bool clicks;  // plays the click while the sound is on
  bool fades;   // covers the screen with the overlay first
  int soundKey;
};

// GoogleTest prints the parameter of a failed case through this operator, for example
// "Menu/PlayBtn -> LevelSelection soundKey 0"; without it the struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Transition& t) {
  return out << t.from << "/" << t.buttonName << " -> " << t.to << " soundKey " << t.soundKey;
}

// MenuGame is already a fixture, so only the parameter interface is added to it.
class ButtonTransition : public MenuGame, public ::testing::WithParamInterface<Transition> {};

// Every screen change of a button waits 0.3 s after the tap, with or without
// the click and whatever the fade is doing.
TEST_P(ButtonTransition, ChangesSceneThreeTenthsOfASecondAfterTheTap) {
  const Transition& t = GetParam();
  store().setInt(keys::soundKey, t.soundKey);
  open(t.from);
  advance(1.0);  // the overlay has faded away
  // Taken after the screen has opened, so that only clicks caused by the tap are counted.
  const long clicksBefore = clicksPlayed();

  click(t.buttonName);
  EXPECT_EQ(clicksPlayed() - clicksBefore, t.clicks && t.soundKey == 0 ? 1 : 0);
  // 0.29 and then 0.02 more puts the two looks at 0.29 and 0.31 seconds, one on each side of the
  // change.
  advance(0.29);
  EXPECT_EQ(scene(), t.from);
  // Read while the old screen is still up; after the change the same name would find the new
  // screen's overlay. Since the alpha was back at 0 before the tap, a value above 0.9 must come
  // from the button's own fade.
  const float overlay = object(names::kFadeOverlay).getComponent<Image>()->alpha();
  if (t.fades) {
    EXPECT_GT(overlay, 0.9f);
  } else {
    EXPECT_FLOAT_EQ(overlay, 0.0f);
  }
  advance(0.02);
  EXPECT_EQ(scene(), t.to);
}

// The two Settings rows run with the sound on and still expect no click, so the silence there
// belongs to the buttons and not to the setting.
INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, ButtonTransition,
                         ::testing::ValuesIn(std::vector<Transition>{
                             {"Menu", "PlayBtn", "LevelSelection", true, true, 0},
                             {"Menu", "PlayBtn", "LevelSelection", true, true, 1},
                             {"Menu", "SettingsBtn", "Settings", true, true, 0},
                             {"Menu", "SettingsBtn", "Settings", true, true, 1},
                             {"LevelSelection", "BackBtn", "CoasterSelection", true, true, 0},
                             {"LevelSelection", "BackBtn", "CoasterSelection", true, true, 1},
                             {"Settings", "BackBtn", "CoasterSelection", false, true, 0},
                             {"Settings", "HomeBtn", "CoasterSelection", false, true, 0},
                             {"CoasterSelection", "ContinueBtn", "LevelSelection", true, false, 0},
                             {"CoasterSelection", "ContinueBtn", "LevelSelection", true, false, 1},
                             {"CoasterSelection", "BackBtn", "LevelSelection", true, false, 0},
                             {"CoasterSelection", "HomeBtn", "Menu", true, false, 0},
                             {"LevelComplete", "HomeBtn", "CoasterSelection", true, false, 0},
                             {"LevelComplete", "HomeBtn", "CoasterSelection", true, false, 1},
                             {"LevelFailed", "HomeBtn", "CoasterSelection", true, false, 0},
                             {"LevelFailed", "HomeBtn", "CoasterSelection", true, false, 1},
                         }));

using FadeOverlay = MenuGame;

TEST_F(FadeOverlay, EveryMenuScreenHasOneThatFadesAwayAsItOpens) {
  for (const char* screen : {"Menu", "Loading", "LevelSelection", "CoasterSelection", "Settings",
                             "LevelComplete", "LevelFailed"}) {
    open(screen);
    Image* overlay = object(names::kFadeOverlay).getComponent<Image>();
    ASSERT_NE(overlay, nullptr) << screen;
    // The shared pointer has to follow each newly opened screen; one left on the previous screen's
    // overlay would fail from the second screen on.
    EXPECT_EQ(BgFade::mee.get(), object(names::kFadeOverlay).getComponent<BgFade>()) << screen;
    EXPECT_GT(overlay->alpha(), 0.9f) << screen;
    advance(0.5);
    EXPECT_FLOAT_EQ(overlay->alpha(), 0.0f) << screen;
  }
}

TEST_F(FadeOverlay, TheClickIsAOneShotSound) {
  open("Menu");
  click("PlayBtn");
  const auto& played = world().system<Audio>().played();
  // Fatal, because calling back() on an empty list is undefined.
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().clip, "buttonSound");
  EXPECT_EQ(played.back().source, std::string(Audio::kOneShot));
}

}  // namespace
}  // namespace cc::menutest
