/*
 * Builds the scenery models out of simple solids, standing on y = 0. buildPropModel() matches a
 * name to one builder, which adds coloured boxes, cylinders, cones and lumps to the kit; the
 * variant number steers colours, proportions and extras. Builders ask kit.coarse() where small
 * parts can be left out from far away. The second kit, for glowing parts, is filled by the lamp
 * alone.
 */
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "app/window/render/ModelKit.h"
#include "app/window/render/Models.h"

namespace cc {

namespace {

const glm::vec3 kBark{0.4f, 0.28f, 0.18f};
const glm::vec3 kBirchBark{0.9f, 0.88f, 0.82f};
const glm::vec3 kIron{0.22f, 0.23f, 0.26f};
const glm::vec3 kWindow{0.32f, 0.45f, 0.58f};
const glm::vec3 kFrame{0.96f, 0.96f, 0.94f};
const glm::vec3 kWalls[] = {{0.95f, 0.9f, 0.8f},   {0.92f, 0.7f, 0.52f},  {0.74f, 0.82f, 0.9f},
                            {0.98f, 0.97f, 0.95f}, {0.85f, 0.88f, 0.64f}, {0.93f, 0.78f, 0.78f}};
const glm::vec3 kRoofs[] = {
    {0.66f, 0.22f, 0.16f}, {0.32f, 0.33f, 0.38f}, {0.22f, 0.38f, 0.62f}, {0.5f, 0.32f, 0.2f}};
const glm::vec3 kCanvas[] = {{0.92f, 0.16f, 0.2f}, {0.15f, 0.45f, 0.92f}, {0.98f, 0.78f, 0.1f}};

template <size_t N>
const glm::vec3& pick(const glm::vec3 (&colours)[N], int variant) {
  // Wraps round the palette, so any larger variant still finds a colour: with six walls, variant 7
  // takes entry 1, and -1 does too.
  return colours[static_cast<size_t>(std::abs(variant)) % N];
}

// A window with a white frame and a sill on a wall facing +z (or -z, x).
void addWindow(ModelKit& kit, const glm::vec3& at, const glm::vec3& outwards, float width,
               float height) {
  // The width runs along z on a wall facing x and along x otherwise. The threshold leaves room for
  // directions computed from sines and cosines, which are not exactly 0 or 1.
  const glm::vec3 across = std::abs(outwards.x) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  // The absolute value keeps the thickness positive on walls facing -z or -x.
  const glm::vec3 thin = glm::abs(outwards) * 0.06f;
  const glm::vec3 wide = across * width + glm::vec3(0, height, 0);
  // The frame is a full panel 0.16 larger than the pane, which leaves a border of 0.08 all round.
  kit.box(at, thin + across * (width + 0.16f) + glm::vec3(0, height + 0.16f, 0), kFrame);
  // As thick as the frame, so the pane must sit 0.02 further out to show in front of it; the bar
  // down the middle goes out another 0.02 for the same reason.
  kit.box(at + outwards * 0.02f, thin + wide, kWindow);
  if (kit.coarse()) return;
  kit.box(at + outwards * 0.04f, thin + across * 0.06f + glm::vec3(0, height, 0), kFrame);
  // The sill's top lies 0.04 below the pane, and it reaches from just inside the wall to 0.17 in
  // front.
  kit.box(at + outwards * 0.08f - glm::vec3(0, height * 0.5f + 0.08f, 0),
          glm::abs(outwards) * 0.18f + across * (width + 0.3f) + glm::vec3(0, 0.08f, 0), kFrame);
}

// A house: walls, a gabled roof with eaves, a door with its step, windows on
// every side and a chimney. Variants change colours, storeys and width.
void addHouse(ModelKit& kit, int variant) {
  // Storeys, width, colours and garden repeat together after twelve variants. Variant 5, for
  // example, has two storeys, a width of 7, the last wall colour and the second roof colour.
  const int storeys = variant % 3 == 2 ? 2 : 1;
  const float width = variant % 2 ? 7.0f : 6.0f;
  const float depth = 5.0f;
  // 3.1 for one storey and 5.9 for two; the walls start at 0.2, inside the base, which puts their
  // top at 3.3 or 6.1.
  const float wallHeight = 2.8f * static_cast<float>(storeys) + 0.3f;
  const glm::vec3 wall = pick(kWalls, variant);
  const glm::vec3 roof = pick(kRoofs, variant / 3);
  kit.box({0.0f, 0.2f, 0.0f}, {width + 0.3f, 0.4f, depth + 0.3f}, {0.55f, 0.53f, 0.5f});
  kit.box({0.0f, wallHeight * 0.5f + 0.2f, 0.0f}, {width, wallHeight, depth}, wall);
  const float top = wallHeight + 0.2f;
  const float roofHeight = 2.4f;
  // Along x the ridge; the gables face the sides.
  kit.wedge({0.0f, top + roofHeight * 0.5f, 0.0f}, {depth, roofHeight, width - 0.05f}, wall,
            {0.0f, 90.0f, 0.0f});
  // The roof rises 2.4 over half the depth, 2.5, so it leans about 44 degrees and its sloping side
  // is some 3.47 long. The added half metre makes the eaves overhang.
  const float slope = std::atan2(roofHeight, depth * 0.5f);
  const float slab = std::hypot(roofHeight, depth * 0.5f) + 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    // Each slab is centred halfway up its slope and lifted by 0.1 to lie over the wedge. The
    // side's sign tilts the two opposite ways, so both fall outwards from the ridge.
    kit.box({0.0f, top + roofHeight * 0.5f + 0.1f, side * depth * 0.25f},
            {width + 0.7f, 0.16f, slab}, roof, {side * glm::degrees(slope), 0.0f, 0.0f});
  }
  // Covers the line where the two slabs meet.
  kit.box({0.0f, top + roofHeight + 0.06f, 0.0f}, {width + 0.75f, 0.16f, 0.22f}, roof * 0.8f);
  kit.box({width * 0.28f, top + roofHeight, -depth * 0.18f}, {0.6f, 1.6f, 0.6f},
          {0.6f, 0.35f, 0.28f});
  // The door on the front (+z), with its step, and windows either side.
  kit.box({-width * 0.18f, 1.3f, depth * 0.5f + 0.03f}, {1.05f, 2.1f, 0.08f},
          pick(kRoofs, variant + 1) * 0.8f);
  kit.box({-width * 0.18f, 0.3f, depth * 0.5f + 0.35f}, {1.5f, 0.2f, 0.6f}, {0.6f, 0.58f, 0.55f});
  for (int storey = 0; storey < storeys; ++storey) {
    // Window centres lie at 1.75 and 4.55, one storey height apart.
    const float y = 1.75f + 2.8f * static_cast<float>(storey);
    const glm::vec3 front{0, 0, depth * 0.5f + 0.03f};
    const glm::vec3 back{0, 0, -depth * 0.5f - 0.03f};
    addWindow(kit, front + glm::vec3(width * 0.22f, y, 0), {0, 0, 1}, 1.2f, 1.1f);
    // The door takes this place on the ground floor, so a window fits here from the second storey
    // up.
    if (storey > 0) addWindow(kit, front + glm::vec3(-width * 0.18f, y, 0), {0, 0, 1}, 1.2f, 1.1f);
    addWindow(kit, back + glm::vec3(-width * 0.2f, y, 0), {0, 0, -1}, 1.2f, 1.1f);
    addWindow(kit, back + glm::vec3(width * 0.2f, y, 0), {0, 0, -1}, 1.2f, 1.1f);
    for (float side : {-1.0f, 1.0f}) {
      addWindow(kit, {side * (width * 0.5f + 0.03f), y, 0.0f}, {side, 0, 0}, 1.0f, 1.1f);
    }
  }
  if (!kit.coarse() && variant % 4 == 1) {
    // A little fenced garden in front.
    for (int post = -4; post <= 4; ++post) {
      // Nine posts, 0.85 apart, run from -3.4 to 3.4; the rail of 7 reaches just past the outer
      // two.
      kit.box({static_cast<float>(post) * 0.85f, 0.5f, depth * 0.5f + 2.6f}, {0.1f, 1.0f, 0.1f},
              kFrame);
    }
    kit.box({0.0f, 0.75f, depth * 0.5f + 2.6f}, {7.0f, 0.08f, 0.06f}, kFrame);
  }
}

// A broadleaf tree: a leaning trunk with branches and a crown of a few
// lumps. Birches are slimmer and white.
void addBroadleaf(ModelKit& kit, int variant, const glm::vec3& leaves, bool birch) {
  const glm::vec3 bark = birch ? kBirchBark : kBark;
  const float trunk = birch ? 0.22f : 0.36f;
  const float height = birch ? 5.4f : 4.2f;
  // Centred at half its own length, so the trunk starts at the ground. An oak's ends at about 3.5,
  // inside the main lump of the crown.
  kit.cylinder({0.0f, height * 0.42f, 0.0f}, {trunk, height * 0.84f, trunk}, bark);
  if (birch && !kit.coarse()) {
    for (int mark = 0; mark < 4; ++mark) {
      // Slightly wider than the trunk so that the dark marks stand out of the bark, each turned 60
      // degrees from the one below.
      kit.box({0.0f, 0.7f + 0.8f * static_cast<float>(mark), 0.0f}, {trunk + 0.02f, 0.06f, 0.12f},
              kIron, {0.0f, 60.0f * static_cast<float>(mark), 0.0f});
    }
  }
  if (!kit.coarse()) {
    kit.bar({0.0f, height * 0.55f, 0.0f}, {0.9f, height * 0.8f, 0.3f}, trunk * 0.3f, bark);
    kit.bar({0.0f, height * 0.6f, 0.0f}, {-0.7f, height * 0.85f, -0.5f}, trunk * 0.3f, bark);
  }
  const float spread = birch ? 2.4f : 3.8f;
  const glm::vec3 lumps[] = {
      {0.0f, height + 0.2f, 0.0f}, {0.9f, height - 0.5f, 0.5f}, {-0.8f, height - 0.1f, -0.6f}};
  int count = 0;
  for (const glm::vec3& at : lumps) {
    // The first lump is the main crown; the others are 0.72 of its size and a little lighter, 0.97
    // and 1.04 against 0.9.
    const float size = spread * (count == 0 ? 1.0f : 0.72f);
    // The number passed with each lump differs between lumps and variants: variant 1 passes 7, 8
    // and 9, variant 2 starts at 14.
    kit.lump(at, glm::vec3(size, size * 0.85f, size), leaves * (0.9f + 0.07f * count),
             variant * 7 + count, 0.35f);
    // The count goes up once per lump in either case: here for a coarse kit, which stops after two
    // lumps, and on the next line for a detailed one, which gets all three.
    if (kit.coarse() && ++count >= 2) break;
    if (!kit.coarse()) ++count;
  }
}

// A fir of stacked, drooping tiers; snowy ones carry white on every tier.
void addPine(ModelKit& kit, int variant, bool snowy) {
  const glm::vec3 needles{0.1f, 0.32f, 0.2f};
  kit.cylinder({0.0f, 0.8f, 0.0f}, {0.32f, 1.6f, 0.32f}, kBark);
  const int tiers = kit.coarse() ? 2 : 4;
  for (int tier = 0; tier < tiers; ++tier) {
    // Stays below 1, so the top tier keeps some width: four tiers are 3.2, 2.64, 2.08 and 1.52
    // wide.
    const float t = static_cast<float>(tier) / static_cast<float>(tiers);
    const float width = 3.2f * (1.0f - 0.7f * t);
    const float y = 1.6f + 4.6f * t;
    const glm::vec3 green = needles * (0.85f + 0.3f * t + 0.05f * static_cast<float>(variant % 3));
    // Each cone is 2.4 high while tiers start 1.15 apart, or 2.3 in a coarse kit, so they overlap
    // and leave no gap in either.
    kit.cone({0.0f, y + 1.0f, 0.0f}, {width, 2.4f, width}, green);
    if (snowy) {
      // Narrower but set higher, the snow comes out just above the green slope and leaves the
      // tier's lower edge bare.
      kit.cone({0.0f, y + 1.3f, 0.0f}, {width * 0.78f, 1.9f, width * 0.78f}, {0.92f, 0.94f, 0.97f});
    }
  }
}

// A desert saguaro: a ribbed green column with two arms.
void addCactus(ModelKit& kit, int variant) {
  const glm::vec3 green{0.3f, 0.5f, 0.28f};
  kit.cylinder({0.0f, 2.0f, 0.0f}, {0.6f, 4.0f, 0.6f}, green);
  kit.ball({0.0f, 4.0f, 0.0f}, glm::vec3(0.6f), green);
  for (float side : {-1.0f, 1.0f}) {
    // The arms leave the column at different heights. The tree builder passes variant 4, which
    // puts the left one at 2.5 and the right one at 1.6.
    const float h = side > 0.0f ? 1.6f : 2.3f + 0.2f * static_cast<float>(variant % 3);
    kit.bar({0.0f, h, 0.0f}, {side * 0.9f, h, 0.0f}, 0.22f, green);
    kit.bar({side * 0.9f, h, 0.0f}, {side * 0.9f, h + 1.3f, 0.0f}, 0.22f, green);
    // As wide as twice the arm's 0.22, so it rounds off the end; the ball on the column matches
    // its 0.6 likewise.
    kit.ball({side * 0.9f, h + 1.3f, 0.0f}, glm::vec3(0.44f), green);
  }
}

// A low bush of two or three lumps; flowering ones carry blossoms.
void addBush(ModelKit& kit, int variant) {
  const glm::vec3 greens[] = {
      {0.22f, 0.48f, 0.2f}, {0.26f, 0.5f, 0.22f}, {0.62f, 0.42f, 0.16f}, {0.5f, 0.48f, 0.3f}};
  const glm::vec3 green = greens[static_cast<size_t>(std::abs(variant)) % 4];
  kit.lump({0.0f, 0.55f, 0.0f}, {1.8f, 1.2f, 1.6f}, green, variant * 5 + 1, 0.4f);
  if (kit.coarse()) return;
  kit.lump({0.8f, 0.4f, 0.3f}, {1.1f, 0.8f, 1.0f}, green * 1.1f, variant * 5 + 2, 0.4f);
  if (variant % 4 != 1) return;
  // Of the flowering variants, 1 and 9 are pink while 5 is yellow.
  const glm::vec3 blossom =
      variant % 8 == 1 ? glm::vec3(0.95f, 0.5f, 0.7f) : glm::vec3(1.0f, 0.9f, 0.3f);
  for (int flower = 0; flower < 5; ++flower) {
    // Steps of 1.3 radians spread five flowers over nearly a full turn, the last at 5.2, so none
    // lands on the first.
    const float a = 1.3f * static_cast<float>(flower);
    kit.box({0.7f * std::cos(a), 0.95f + 0.1f * static_cast<float>(flower % 2), 0.6f * std::sin(a)},
            glm::vec3(0.16f), blossom, {0.0f, 30.0f * static_cast<float>(flower), 45.0f});
  }
}

// A large lump, with a smaller, darker one beside it up close. Both are centred less than half
// their height above the ground, which sinks their undersides into it.
void addRock(ModelKit& kit, int variant, const glm::vec3& stone) {
  kit.lump({0.0f, 0.45f, 0.0f}, {2.4f, 1.5f, 1.9f}, stone, variant * 13 + 1, 0.45f);
  if (!kit.coarse()) {
    kit.lump({1.0f, 0.25f, 0.6f}, {1.0f, 0.7f, 0.9f}, stone * 0.9f, variant * 13 + 2, 0.5f);
  }
}

// A church or water tower: a tall shaft, a room at the top and a spire.
void addTower(ModelKit& kit, int variant) {
  const glm::vec3 stone{0.78f, 0.76f, 0.72f};
  kit.box({0.0f, 0.4f, 0.0f}, {3.2f, 0.8f, 3.2f}, stone * 0.85f);
  kit.box({0.0f, 7.0f, 0.0f}, {2.4f, 14.0f, 2.4f}, stone);
  for (int level = 0; level < 3; ++level) {
    for (int face = 0; face < 4; ++face) {
      // The four quarter turns face +z, +x, -z and -x in that order.
      const float a = glm::radians(90.0f * static_cast<float>(face));
      const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
      // The shaft's half width is 1.2, so 1.23 puts the windows just proud of the wall; they sit
      // at heights 4, 7.5 and 11.
      addWindow(kit, out * 1.23f + glm::vec3(0.0f, 4.0f + 3.5f * static_cast<float>(level), 0.0f),
                out, 0.6f, 1.2f);
    }
  }
  kit.box({0.0f, 14.6f, 0.0f}, {3.0f, 1.2f, 3.0f}, pick(kWalls, variant));
  kit.cone({0.0f, 17.2f, 0.0f}, {3.4f, 4.2f, 3.4f}, pick(kRoofs, variant), {0.0f, 45.0f, 0.0f});
  // Starts a little below the spire's tip at 19.3, so no gap shows between them.
  kit.bar({0.0f, 19.2f, 0.0f}, {0.0f, 20.4f, 0.0f}, 0.05f, {0.9f, 0.75f, 0.2f});
}

// A striped fairground tent with a pennant on top.
void addTent(ModelKit& kit, int variant) {
  const glm::vec3 canvas = pick(kCanvas, variant);
  const glm::vec3 white{0.97f, 0.95f, 0.9f};
  const int stripes = kit.coarse() ? 1 : 8;
  for (int stripe = 0; stripe < stripes; ++stripe) {
    // All the stripes are cylinders of one size in one place, in alternating colours and each
    // turned 22.5 degrees further. A coarse kit gets a single white one.
    kit.cylinder({0.0f, 1.2f, 0.0f}, {6.0f, 2.4f, 6.0f}, stripe % 2 ? canvas : white,
                 {0.0f, 22.5f * static_cast<float>(stripe), 0.0f});
    if (stripes == 1) break;
  }
  kit.cone({0.0f, 3.7f, 0.0f}, {6.8f, 2.8f, 6.8f}, canvas);
  kit.cone({0.0f, 3.62f, 0.0f}, {6.9f, 0.3f, 6.9f}, white);
  kit.box({0.0f, 1.0f, 3.0f}, {1.4f, 2.0f, 0.1f}, canvas * 0.4f);
  kit.bar({0.0f, 5.0f, 0.0f}, {0.0f, 6.4f, 0.0f}, 0.05f, kIron);
  // Half its length from the pole, so that its edge meets the pole's axis; the next canvas colour
  // sets it off from the tent.
  kit.box({0.35f, 6.15f, 0.0f}, {0.7f, 0.4f, 0.03f}, pick(kCanvas, variant + 1));
}

// A park lamp: a fluted post, a lantern head and its glowing glass.
void addLamp(ModelKit& kit, ModelKit& glow) {
  kit.cylinder({0.0f, 0.15f, 0.0f}, {0.4f, 0.3f, 0.4f}, kIron);
  kit.cylinder({0.0f, 2.2f, 0.0f}, {0.14f, 4.2f, 0.14f}, kIron);
  kit.cone({0.0f, 4.85f, 0.0f}, {0.6f, 0.3f, 0.6f}, kIron);
  kit.cylinder({0.0f, 4.35f, 0.0f}, {0.3f, 0.1f, 0.3f}, kIron);
  // Goes to the other kit, apart from the iron. It reaches from 4.325 to 4.775, so its ends tuck
  // into the plate below and the cap above.
  glow.cylinder({0.0f, 4.55f, 0.0f}, {0.38f, 0.45f, 0.38f}, {1.0f, 0.86f, 0.55f});
}

// The cloth's inner edge starts at the pole's axis. The white stripe lies against its +z face, and
// both are turned by the same 8 degrees to stay parallel.
void addFlag(ModelKit& kit, int variant) {
  kit.cylinder({0.0f, 3.0f, 0.0f}, {0.12f, 6.0f, 0.12f}, kFrame);
  kit.ball({0.0f, 6.05f, 0.0f}, glm::vec3(0.2f), {0.9f, 0.75f, 0.2f});
  kit.box({0.75f, 5.4f, 0.0f}, {1.5f, 0.9f, 0.04f}, pick(kCanvas, variant), {0.0f, 8.0f, 0.0f});
  kit.box({0.75f, 5.4f, 0.03f}, {1.5f, 0.2f, 0.02f}, kFrame, {0.0f, 8.0f, 0.0f});
}

}  // namespace

// Names must match exactly. An unknown one returns false with both kits left untouched, so the
// caller can tell that nothing was built.
bool buildPropModel(std::string_view name, int variant, ModelKit& kit, ModelKit& glow) {
  const glm::vec3 leaves{0.2f, 0.5f, 0.2f};
  const glm::vec3 autumn{0.86f, 0.46f, 0.14f};
  if (name == "house") {
    addHouse(kit, variant);
  } else if (name == "tree") {
    // 0 oak, 1 birch, 2 autumn oak, 3 autumn birch, 4 cactus.
    if (variant == 4) {
      // Has to be tested before the general rule below, which would make 4 an autumn oak.
      addCactus(kit, variant);
    } else {
      // Odd variants are birches and those from 2 up are autumnal, so 3 is both.
      addBroadleaf(kit, variant, variant >= 2 ? autumn : leaves, variant % 2 == 1);
    }
  } else if (name == "bush") {
    addBush(kit, variant);
  } else if (name == "pine") {
    // Variant 1 is the snowy one; the others differ in their shade of green.
    addPine(kit, variant, variant == 1);
  } else if (name == "rock") {
    addRock(kit, variant,
            variant == 1 ? glm::vec3(0.78f, 0.56f, 0.38f) : glm::vec3(0.55f, 0.54f, 0.52f));
  } else if (name == "tower") {
    addTower(kit, variant);
  } else if (name == "tent") {
    addTent(kit, variant);
  } else if (name == "lamp") {
    addLamp(kit, glow);
  } else if (name == "flag") {
    addFlag(kit, variant);
  } else {
    return false;
  }
  return true;
}

}  // namespace cc
