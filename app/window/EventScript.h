#pragma once

#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// A played-in list of player actions for automated runs, e.g.
//   "1.5 click 640 380; 3 keydown Up; 5 keyup Up; 6 key Escape; 7 screenshot menu.png; 8 quit"
// Times are seconds since the game started (the unscaled clock); points are
// in the 1280x720 reference window, from its top left, and follow the window
// when it is another size. Keys go by their SDL names ("Escape", "Up", "W",
// "F11"). Other actions: press X Y, release X Y, move X Y, focus-lost,
// focus-gained.
struct ScriptedEvent {
  enum class Kind {
    Click,
    Press,
    Release,
    Move,
    Key,
    KeyDown,
    KeyUp,
    FocusLost,
    FocusGained,
    Screenshot,
    Quit
  };
  double at = 0.0;
  Kind kind = Kind::Quit;
  glm::vec2 point{0.0f};
  std::string argument;  // key name or file
};

struct EventScript {
  std::vector<ScriptedEvent> events;  // in time order
  std::string error;                  // the first line that couldn't be read
};

EventScript parseEventScript(std::string_view text);

// Feeds a script into the window's event queue as its times come.
class EventPlayer {
 public:
  struct Due {
    std::vector<SDL_Event> events;
    std::vector<std::string> screenshots;
    bool quit = false;
  };

  explicit EventPlayer(EventScript script) : script_(std::move(script)) {}

  // Everything due by `now`; releases of clicks and key taps come one call
  // later, so the game sees a press for a frame.
  Due take(double now, const glm::vec2& windowPoints, uint32_t windowId);
  bool finished() const { return next_ >= script_.events.size() && pending_.empty(); }

 private:
  EventScript script_;
  size_t next_ = 0;
  std::vector<SDL_Event> pending_;
};

}  // namespace cc
