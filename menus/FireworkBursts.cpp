#include "menus/FireworkBursts.h"

#include <cmath>
#include <numbers>

#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace cc {

void FireworkBursts::describe(ClassBuilder<FireworkBursts>& c) {
  c.field("sparksPerBurst", &FireworkBursts::sparksPerBurst);
}

// Each burst starts a little after the one before, so that the sky is never
// still and never all at once.
double FireworkBursts::phaseOf(size_t burst) const {
  const double offset = 0.37 * static_cast<double>(burst);
  return std::fmod(clock_ / kBurstSeconds + offset, 1.0);
}

void FireworkBursts::update() {
  clock_ += world().time().unscaledDeltaTime();
  if (sparksPerBurst <= 0) return;
  const auto perBurst = static_cast<size_t>(sparksPerBurst);
  for (size_t i = 0; i < sparks.size(); ++i) {
    Image* spark = sparks[i].get();
    if (!spark) continue;
    const double phase = phaseOf(i / perBurst);
    // Out fast and slowing, as a shell's sparks do; gone by the end.
    const double out = 1.0 - (1.0 - phase) * (1.0 - phase);
    const double angle =
        2.0 * std::numbers::pi * static_cast<double>(i % perBurst) / static_cast<double>(perBurst);
    const float reach = kReach * static_cast<float>(out);
    spark->transform().setLocalPosition(
        {reach * static_cast<float>(std::cos(angle)),
         reach * static_cast<float>(std::sin(angle)) - 18.0f * static_cast<float>(phase * phase),
         0.0f});
    spark->setAlpha(static_cast<float>(1.0 - phase));
  }
}

}  // namespace cc
