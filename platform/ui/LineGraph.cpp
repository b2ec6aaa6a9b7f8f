/*
 * Registers the counts of lines and marks for scripts and adds up the points of the lines.
 */
#include "platform/ui/LineGraph.h"

namespace cc {

void LineGraph::describe(ClassBuilder<LineGraph>& c) {
  c.property("lineCount", &LineGraph::lineCount).property("markCount", &LineGraph::markCount);
}

size_t LineGraph::pointCount() const {
  size_t count = 0;
  for (const Line& line : lines) count += line.points.size();
  return count;
}

}  // namespace cc
