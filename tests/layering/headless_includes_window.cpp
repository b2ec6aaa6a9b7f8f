// The headless front end reaching up into the window: built as the headless
// front end it must not compile; built as the window it must.

#include "app/window/WindowOptions.h"

static_assert(sizeof(cc::WindowOptions) > 0);
