#include "menus/CoasterSlection.h"

namespace cc {

void CoasterSlection::describe(ClassBuilder<CoasterSlection>& c) {
  c.staticField("currentCoaster", &CoasterSlection::currentCoaster)
      .staticField("_instance", &CoasterSlection::_instance);
}

}  // namespace cc
