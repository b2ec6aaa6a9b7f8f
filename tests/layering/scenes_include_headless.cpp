// A scene builder reaching up into the headless front end: built as the scenes
// it must not compile; built as the headless front end it must.

#include "app/headless/App.h"

static_assert(sizeof(cc::AppSettings) > 0);
