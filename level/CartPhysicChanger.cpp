/*
 * Registers breakTorque under its own name with the class builder.
 */
#include "level/CartPhysicChanger.h"

namespace cc {

void CartPhysicChanger::describe(ClassBuilder<CartPhysicChanger>& c) {
  c.field("breakTorque", &CartPhysicChanger::breakTorque);
}

}  // namespace cc
