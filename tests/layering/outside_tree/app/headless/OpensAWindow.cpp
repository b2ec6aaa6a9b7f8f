// The headless front end reaching for the window's library.

#include <SDL2/SDL.h>
