/*
 * Registers the track's colours, gauge, spacings and supports switch by name; the path is not
 * registered and changes only through setPath, which also raises its version.
 */
#include "platform/render/TrackRenderer.h"

namespace cc {

void TrackRenderer::describe(ClassBuilder<TrackRenderer>& c) {
  c.field("railColor", &TrackRenderer::railColor)
      .field("tieColor", &TrackRenderer::tieColor)
      .field("supportColor", &TrackRenderer::supportColor)
      .field("gauge", &TrackRenderer::gauge)
      .field("tieSpacing", &TrackRenderer::tieSpacing)
      .field("supportSpacing", &TrackRenderer::supportSpacing)
      .field("supports", &TrackRenderer::supports);
}

}  // namespace cc
