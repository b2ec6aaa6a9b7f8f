#include "menus/Loading.h"

namespace cc {

void Loading::describe(ClassBuilder<Loading>& c) {
  c.staticField("nextlevel", &Loading::nextlevel)
      .staticField("instance", &Loading::instance)
      .staticField("_instance", &Loading::_instance);
}

}  // namespace cc
