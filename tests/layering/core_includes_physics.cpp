// An engine module reaching into one it does not build on: built as the core
// it must not compile; built as physics it must.

#include "platform/physics/Rigidbody.h"

static_assert(sizeof(cc::Rigidbody) > 0);
