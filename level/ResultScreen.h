#pragma once

#include <initializer_list>

#include "platform/core/Ref.h"

namespace cc {

class Component;
class GameObject;
class Text;

// What the two result screens share as they open: the buttons swing in one
// after another, the saved results are shown, and the page is reported to
// the ad manager a moment later.
namespace resultscreen {

// How long after the screen opens it reports its page.
inline constexpr double kPageReportDelay = 0.1;

// A button of the screen and how long its entrance waits.
struct Entrance {
  const Ref<GameObject>& button;
  const char* what;
  double delay;
};

// Each button starts edge-on (-90 degrees about its x axis, 0 about its y
// axis) and swings back to its designed rotation with an elastic overshoot.
// A missing button is reported through `screen` and the others still swing.
void swingIn(const Component& screen, std::initializer_list<Entrance> buttons);

// Shows a whole number in the label; a missing label is reported.
void showNumber(const Component& screen, const Ref<Text>& label, const char* what, int value);

}  // namespace resultscreen
}  // namespace cc
