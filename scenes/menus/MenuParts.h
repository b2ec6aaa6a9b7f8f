#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Value.h"
#include "scenes/UiBuilder.h"

namespace cc {

class Component;
class GameObject;
class Text;
class World;

// What the menu screens share while they are built: the bars and corners
// they lay their buttons in, the painted backdrops, the camera, the music,
// the back key and the fade overlay every screen has, the coin balance and
// the yes/no questions.
namespace menu {

using ui::kActionText;
using ui::kBackdropLayer;
using ui::kBodyText;
using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kEdgeMargin;
using ui::kFadeLayer;
using ui::kHeadingText;
using ui::kLeft;
using ui::kLogoText;
using ui::kOverlayLayer;
using ui::kPopupLayer;
using ui::kRight;
using ui::kScreenLayer;
using ui::kTitleText;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
using ui::Palette;
using ui::Place;
using ui::UiBuilder;

// ---------------------------------------------------------------- layout

// The bar along the top of a screen: Back and its neighbours on the left,
// the title in the middle, the coin balance on the right. The buttons on the
// left end before the standard banner, which hangs at the top in the middle.
inline constexpr float kTopBarY = -58.0f;
inline constexpr glm::vec2 kTopButton{136.0f, 76.0f};
inline constexpr float kButtonGap = 12.0f;
// The bar along the bottom: one button in each corner.
inline constexpr float kBottomBarY = 56.0f;
inline constexpr glm::vec2 kCornerButton{210.0f, 76.0f};
inline constexpr glm::vec2 kArrowButton{110.0f, 110.0f};
// The coin balance at the right end of the top bar: room for a balance of
// seven digits.
inline constexpr glm::vec2 kCoinPanel{250.0f, 64.0f};
// A popup's question and its two answers.
inline constexpr glm::vec2 kPopupBox{640.0f, 340.0f};

// The top bar's button in `slot` (0 at the window's left edge).
Place topBarSlot(int slot);
Place bottomLeftCorner();
Place bottomRightCorner();
// The browsing arrows at the sides, `lift` above the middle.
Place sideArrow(const glm::vec2& side, float lift);
Place screenTitle(float width);

// ---------------------------------------------------------------- backdrops

// The painted backdrops are drawn for the reference screen's shape and hang
// from the top of the window. A window of another shape shows more below (or
// beside) the painting; the bands there carry the painting's own ground and
// sky colours, so that the painting seems to go on.
struct Sky {
  glm::vec4 tint;
  glm::vec4 top;     // the painting's colour along its top edge
  glm::vec4 ground;  // and along its bottom edge
};

inline constexpr Sky kDaySky{
    {0.2f, 0.45f, 0.8f, 1.0f}, {0.18f, 0.405f, 0.72f, 1.0f}, {0.113f, 0.254f, 0.451f, 1.0f}};
inline constexpr Sky kSunsetSky{
    {0.85f, 0.4f, 0.25f, 1.0f}, {0.765f, 0.36f, 0.225f, 1.0f}, {0.479f, 0.226f, 0.141f, 1.0f}};
inline constexpr Sky kNightSky{
    {0.1f, 0.12f, 0.22f, 1.0f}, {0.083f, 0.099f, 0.182f, 1.0f}, {0.05f, 0.06f, 0.11f, 1.0f}};

void addBackdrop(const UiBuilder& ui, const char* picture, const Sky& sky);

// ---------------------------------------------------------------- shared parts

// The click and music clips, added to the audio library once.
void ensureMenuClips(World& world);
// The camera tagged "MainCamera", where the clicks play.
GameObject& addCamera(World& world, std::string name = "Main Camera");
// The overlay starts opaque and fades away as the screen opens. The pointer
// passes through it, so that it never takes a click meant for the screen.
void addFadeOverlay(const UiBuilder& ui);
void addBackNavigation(World& world);
// The menu music; it follows the sound switch when its scene opens.
void addMenuMusic(World& world);

// What a painted menu screen starts with: the click and music clips, the
// camera the clicks play at and the painting.
void openScreen(const UiBuilder& ui, const char* picture, const Sky& sky);

enum class Music { Plays, Silent };

// What a menu screen ends with: the back key, the music where it plays and,
// over everything, the fade overlay.
void finishScreen(const UiBuilder& ui, Music music);

// The coin balance in the top right corner: the coin, then the number.
Text& addCoinBalance(const UiBuilder& ui);

// A question with two answers: Yes on the left, No on the right, both
// calling an operation of the screen's controller.
struct Question {
  const char* boxName;
  const char* questionName;
  const char* words;
  const char* yesName;
  const char* yesOperation;
  const char* noName;
  const char* noOperation;
  Value yesArgument = Value::none();
  Value noArgument = Value::none();
};

struct QuestionBox {
  GameObject* box;
  GameObject* yes;
  GameObject* no;
};

QuestionBox addQuestionBox(const UiBuilder& ui, GameObject* parent, int layer,
                           const Question& question, Component& target);

// A question box that shows and hides as a whole, with the dim of the screen
// under it as its child.
GameObject& addQuestionPage(const UiBuilder& ui, const Question& question, Component& target);

}  // namespace menu
}  // namespace cc
