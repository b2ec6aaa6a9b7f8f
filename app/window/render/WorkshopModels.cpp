/*
 * Builds the workshop's furnishings out of boxes, cylinders, cones and balls. buildWorkshopModel()
 * picks a builder by name, and that builder adds its shapes to the kit it is given; the lamp and
 * the window also put their shining shapes into the separate glow kit. Standing models have their
 * floor at y = 0, while the lamp, truss and window are built around an origin of their own.
 */
#include <string_view>

#include "app/window/render/ModelKit.h"
#include "app/window/render/Models.h"

namespace cc {

namespace {

const glm::vec3 kWood{0.62f, 0.44f, 0.26f};
const glm::vec3 kSteel{0.45f, 0.47f, 0.5f};
const glm::vec3 kDarkSteel{0.2f, 0.21f, 0.24f};
const glm::vec3 kRed{0.8f, 0.14f, 0.12f};
const glm::vec3 kBlue{0.16f, 0.36f, 0.72f};
const glm::vec3 kYellow{0.95f, 0.75f, 0.1f};
const glm::vec3 kRubber{0.09f, 0.09f, 0.1f};

// A workbench with a vice, a drawer chest under it and tools on top.
void addWorkbench(ModelKit& kit) {
  kit.box({0.0f, 0.95f, 0.0f}, {3.2f, 0.1f, 1.0f}, kWood);
  // Legs 0.9 high centred at 0.45 reach from the floor to the underside of the top, which is 0.1
  // thick around 0.95. Changing one height means changing the others.
  for (float x : {-1.5f, 1.5f}) {
    for (float z : {-0.42f, 0.42f}) kit.box({x, 0.45f, z}, {0.1f, 0.9f, 0.1f}, kDarkSteel);
  }
  kit.box({0.0f, 0.15f, 0.0f}, {3.0f, 0.05f, 0.9f}, kWood * 0.8f);
  kit.box({0.9f, 0.55f, 0.0f}, {1.0f, 0.7f, 0.85f}, kRed);
  // Fronts sit at 0.32, 0.54 and 0.76, each 0.16 high, leaving gaps of 0.06. At z = 0.44 they
  // start where the chest's face ends, at 0.425, so they stand out from it.
  for (int drawer = 0; drawer < 3; ++drawer) {
    kit.box({0.9f, 0.32f + 0.22f * static_cast<float>(drawer), 0.44f}, {0.9f, 0.16f, 0.03f},
            kRed * 0.8f);
  }
  kit.box({-1.3f, 1.1f, 0.2f}, {0.3f, 0.2f, 0.25f}, kBlue);
  kit.cylinder({-0.4f, 1.08f, -0.1f}, {0.3f, 0.16f, 0.3f}, kYellow);
  kit.box({0.2f, 1.04f, 0.1f}, {0.6f, 0.06f, 0.1f}, kSteel, {0.0f, 30.0f, 0.0f});
  kit.box({0.5f, 1.06f, -0.25f}, {0.5f, 0.1f, 0.3f}, kDarkSteel);
}

// A pegboard of tools on the wall.
void addToolWall(ModelKit& kit) {
  kit.box({0.0f, 1.9f, 0.0f}, {3.0f, 1.6f, 0.06f}, {0.85f, 0.8f, 0.68f});
  for (int i = 0; i < 7; ++i) {
    // Seven tools from x = -1.2 to 1.2, their lengths cycling through 0.4, 0.5 and 0.6.
    const float x = -1.2f + 0.4f * static_cast<float>(i);
    const float length = 0.4f + 0.1f * static_cast<float>(i % 3);
    kit.box({x, 2.0f, 0.06f}, {0.06f, length, 0.04f}, i % 2 ? kSteel : kRed, {0.0f, 0.0f, 8.0f});
    // Raised by half the tool's length, so the head stays at its upper end whatever that length
    // is.
    kit.box({x, 2.0f + length * 0.5f, 0.07f}, {0.16f, 0.1f, 0.05f}, kDarkSteel);
  }
  // Turned a quarter about x, so the thin cylinder lies flat against the board instead of sticking
  // out like a shelf.
  kit.cylinder({0.9f, 1.4f, 0.1f}, {0.45f, 0.08f, 0.45f}, kYellow, {90.0f, 0.0f, 0.0f});
}

// Shelves of boxes and paint tins.
void addShelves(ModelKit& kit) {
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-0.3f, 0.3f}) kit.box({x, 1.25f, z}, {0.06f, 2.5f, 0.06f}, kBlue);
  }
  for (int shelf = 0; shelf < 4; ++shelf) {
    const float y = 0.2f + 0.7f * static_cast<float>(shelf);
    kit.box({0.0f, y, 0.0f}, {2.1f, 0.05f, 0.66f}, kSteel);
    // The coarse model keeps posts and boards but leaves out the sixteen items.
    if (kit.coarse()) continue;
    for (int item = 0; item < 4; ++item) {
      const float x = -0.75f + 0.5f * static_cast<float>(item);
      // Adding the shelf number shifts the pattern from board to board: tins stand at items 0 and
      // 3 on the lowest, at 2 on the next, then at 1.
      if ((shelf + item) % 3 == 0) {
        kit.cylinder({x, y + 0.16f, 0.0f}, {0.26f, 0.28f, 0.26f}, item % 2 ? kRed : kYellow);
      } else {
        // Tins and boxes both start at y + 0.02, just inside the board whose top is at y + 0.025,
        // so no gap shows under them.
        kit.box({x, y + 0.18f, 0.0f}, {0.4f, 0.32f, 0.45f}, glm::vec3(0.7f, 0.56f, 0.36f));
      }
    }
  }
}

// Tyres are 0.24 high at steps of 0.26, and the hubs, 0.26 high, fill the gaps between them into
// one unbroken core.
void addTyreStack(ModelKit& kit) {
  for (int tyre = 0; tyre < 4; ++tyre) {
    kit.cylinder({0.0f, 0.13f + 0.26f * static_cast<float>(tyre), 0.0f}, {0.8f, 0.24f, 0.8f},
                 kRubber);
    kit.cylinder({0.0f, 0.13f + 0.26f * static_cast<float>(tyre), 0.0f}, {0.42f, 0.26f, 0.42f},
                 kDarkSteel);
  }
}

// The centres are at least 0.68 apart and the drums 0.6 wide, so none of them touch.
void addDrums(ModelKit& kit) {
  kit.cylinder({0.0f, 0.45f, 0.0f}, {0.6f, 0.9f, 0.6f}, kBlue);
  kit.cylinder({0.7f, 0.45f, 0.15f}, {0.6f, 0.9f, 0.6f}, kRed);
  kit.cylinder({0.3f, 0.45f, 0.7f}, {0.6f, 0.9f, 0.6f}, kYellow);
}

// A hanging workshop lamp: its shade and the glow under it.
void addHangingLamp(ModelKit& kit, ModelKit& glow) {
  // The origin is at the foot of the cord, not at the ceiling: the cord rises 1.4 from it and the
  // shade hangs round it.
  kit.bar({0.0f, 0.0f, 0.0f}, {0.0f, 1.4f, 0.0f}, 0.02f, kDarkSteel);
  kit.cone({0.0f, -0.2f, 0.0f}, {1.2f, 0.5f, 1.2f}, {0.2f, 0.42f, 0.3f});
  // Centred at -0.45, the height of the shade's lower rim, so half of the glow shows below it.
  glow.ball({0.0f, -0.45f, 0.0f}, {0.5f, 0.2f, 0.5f}, {1.0f, 0.93f, 0.75f});
}

// A roof truss of the hall: a steel beam with its braces.
void addTruss(ModelKit& kit, int variant) {
  // The variant lengthens the truss by its own number: 0 gives 24, 2 gives 26.
  const float span = 24.0f + static_cast<float>(variant);
  kit.box({0.0f, 0.0f, 0.0f}, {0.25f, 0.35f, span}, kDarkSteel);
  kit.box({0.0f, 1.4f, 0.0f}, {0.2f, 0.25f, span}, kDarkSteel);
  for (int brace = 0; brace < 10; ++brace) {
    // Braces are spaced by the span, so they spread with it: at 24 they run from -10.8 to 10.8 in
    // steps of 2.4.
    const float z = -span * 0.45f + span * 0.1f * static_cast<float>(brace);
    // Leaning 35 degrees by turns makes the zigzag; a brace 1.6 long then still reaches about 1.31
    // in height, enough to end inside both beams.
    kit.box({0.0f, 0.7f, z}, {0.1f, 1.6f, 0.1f}, kDarkSteel,
            {brace % 2 ? 35.0f : -35.0f, 0.0f, 0.0f});
  }
}

// A tall window of the hall's back wall, its panes lit by the day outside.
void addHallWindow(ModelKit& kit, ModelKit& glow) {
  kit.box({0.0f, 0.0f, 0.0f}, {3.4f, 4.2f, 0.1f}, kDarkSteel);
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      // Steps of 1.05 and 1.3 against panes of 0.9 by 1.1 leave dark bars 0.15 and 0.2 wide. The
      // panes lie on the front face at z = 0.05, so only that side is lit.
      glow.box({-1.05f + 1.05f * static_cast<float>(column), -1.3f + 1.3f * static_cast<float>(row),
                0.06f},
               {0.9f, 1.1f, 0.02f}, {0.7f, 0.84f, 0.95f});
    }
  }
}

}  // namespace

// Names must match exactly, case included. An unknown name returns false with both kits untouched,
// and only the truss reads the variant.
bool buildWorkshopModel(std::string_view name, int variant, ModelKit& kit, ModelKit& glow) {
  if (name == "workbench") {
    addWorkbench(kit);
  } else if (name == "toolwall") {
    addToolWall(kit);
  } else if (name == "shelves") {
    addShelves(kit);
  } else if (name == "tyres") {
    addTyreStack(kit);
  } else if (name == "drums") {
    addDrums(kit);
  } else if (name == "hanginglamp") {
    addHangingLamp(kit, glow);
  } else if (name == "truss") {
    addTruss(kit, variant);
  } else if (name == "hallwindow") {
    addHallWindow(kit, glow);
  } else {
    return false;
  }
  return true;
}

}  // namespace cc
