#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

// A plot on a screen widget: lines through points and marks across it, each
// in the widget's own box from (0, 0) at the bottom left to (1, 1) at the top
// right (points outside are drawn clamped to the box). The renderer draws the
// lines `thickness` reference pixels wide, scaled with the window like
// everything else on the screens.
class LineGraph : public Component {
  CC_COMPONENT(LineGraph)
 public:
  static void describe(ClassBuilder<LineGraph>& c);

  struct Line {
    std::vector<glm::vec2> points;
    glm::vec4 colour{1.0f};
    float thickness = 3.0f;
  };
  // A vertical mark at `x` across the whole height (an event on a time axis).
  struct Mark {
    float x = 0.0f;
    glm::vec4 colour{1.0f};
  };

  std::vector<Line> lines;
  std::vector<Mark> marks;
  // Horizontal guide lines at these heights (a zero line, a scale).
  std::vector<float> guides;
  glm::vec4 guideColour{1.0f, 1.0f, 1.0f, 0.25f};

  size_t pointCount() const;
  int lineCount() const { return static_cast<int>(lines.size()); }
  int markCount() const { return static_cast<int>(marks.size()); }
};

}  // namespace cc
