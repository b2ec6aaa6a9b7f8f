/*
 * Turns a text of timed player actions into SDL events and hands them out call by call.
 * parseEventScript splits the text, has parseOne read each part and sorts the result by time; one
 * bad part empties the whole script. EventPlayer::take walks the sorted list with next_, which
 * only moves forward, and parks the releases of clicks and key taps in pending_ for the following
 * call. Screenshots and quit come back beside the events, for the caller to act on.
 */
#include "app/window/EventScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <glm/common.hpp>
#include <sstream>

#include "platform/ui/UIRect.h"

namespace cc {

namespace {

// The casts matter: std::isspace is undefined for the negative values a plain char can hold for
// non-ASCII bytes.
std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// Finite only: a NaN time would never come due and hold back every later event, and an
// infinite point can't become a pixel.
bool readNumber(const std::string& word, double& out) {
  const char* begin = word.data();
  const char* end = begin + word.size();
  const auto [stop, error] = std::from_chars(begin, end, out);
  // from_chars stops at the first character it can't use, so the comparison with end refuses a
  // word like "1.5s". An empty word is an error already.
  return error == std::errc() && stop == end && std::isfinite(out);
}

// Far enough outside the window for any test of a miss, close enough that a point scaled to
// the largest window still fits an int.
constexpr double kFarthestPoint = 100000.0;

bool isPlausiblePoint(double x, double y) {
  return std::abs(x) <= kFarthestPoint && std::abs(y) <= kFarthestPoint;
}

bool needsPoint(ScriptedEvent::Kind kind) {
  using K = ScriptedEvent::Kind;
  return kind == K::Click || kind == K::Press || kind == K::Release || kind == K::Move;
}

bool kindNamed(const std::string& name, ScriptedEvent::Kind& kind) {
  using K = ScriptedEvent::Kind;
  // Names match exactly, case included: "Click" is an unknown action.
  static const std::pair<const char*, K> kNames[] = {{"click", K::Click},
                                                     {"press", K::Press},
                                                     {"release", K::Release},
                                                     {"move", K::Move},
                                                     {"key", K::Key},
                                                     {"keydown", K::KeyDown},
                                                     {"keyup", K::KeyUp},
                                                     {"focus-lost", K::FocusLost},
                                                     {"focus-gained", K::FocusGained},
                                                     {"screenshot", K::Screenshot},
                                                     {"quit", K::Quit}};
  for (const auto& [known, value] : kNames) {
    if (name == known) {
      kind = value;
      return true;
    }
  }
  return false;
}

// Returns what is wrong with the part, or an empty string when it was read. On failure the event
// may be half filled, so the caller must drop it.
std::string parseOne(std::string_view text, ScriptedEvent& event) {
  std::istringstream words{std::string(text)};
  std::string time;
  std::string action;
  words >> time >> action;
  if (!readNumber(time, event.at) || event.at < 0.0)
    return "'" + time + "' is not a time in seconds";
  if (!kindNamed(action, event.kind)) return "unknown action '" + action + "'";
  using K = ScriptedEvent::Kind;
  if (needsPoint(event.kind)) {
    std::string x;
    std::string y;
    words >> x >> y;
    double px = 0.0;
    double py = 0.0;
    if (!readNumber(x, px) || !readNumber(y, py)) return action + " needs a point: X Y";
    if (!isPlausiblePoint(px, py)) {
      return action + " point " + x + " " + y + " is too far outside the window";
    }
    event.point = {static_cast<float>(px), static_cast<float>(py)};
  } else if (event.kind == K::Key || event.kind == K::KeyDown || event.kind == K::KeyUp) {
    // Takes a single word, so a key whose SDL name has a space can't be written: "Left Shift" is
    // read as the key Left, and "Shift" is refused below as extra.
    words >> event.argument;
    if (SDL_GetKeyFromName(event.argument.c_str()) == SDLK_UNKNOWN) {
      return "unknown key '" + event.argument + "'";
    }
  } else if (event.kind == K::Screenshot) {
    words >> event.argument;
    if (event.argument.empty()) return "screenshot needs a file";
  }
  std::string extra;
  // Also catches words after actions that take none, such as "quit now".
  if (words >> extra) return "unexpected '" + extra + "'";
  return {};
}

SDL_Event mouseButton(Uint32 type, const glm::ivec2& at, uint32_t windowId) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = at.x;
  e.button.y = at.y;
  return e;
}

SDL_Event mouseMotion(const glm::ivec2& at, uint32_t windowId) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId;
  e.motion.x = at.x;
  e.motion.y = at.y;
  return e;
}

SDL_Event keyEvent(Uint32 type, const std::string& name, uint32_t windowId) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = windowId;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  // The scancode is looked up from the key under the current keyboard layout, so the two agree for
  // code that reads either one.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  return e;
}

SDL_Event focusEvent(Uint8 change, uint32_t windowId) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = change;
  return e;
}

}  // namespace

EventScript parseEventScript(std::string_view text) {
  EventScript script;
  size_t start = 0;
  while (start <= text.size()) {
    // With no separator left, find_first_of gives npos and min turns it into the text's size. For
    // "1 quit" end is 6 and start becomes 7, past the size, which ends the loop.
    const size_t end = std::min(text.find_first_of(";\n", start), text.size());
    const std::string_view part = trim(text.substr(start, end - start));
    start = end + 1;
    if (part.empty()) continue;
    ScriptedEvent event;
    const std::string problem = parseOne(part, event);
    if (!problem.empty()) {
      script.error = "'" + std::string(part) + "': " + problem;
      script.events.clear();
      return script;
    }
    script.events.push_back(event);
  }
  // Stable, so actions with the same time keep their written order: "2 press 10 10; 2 release 10
  // 10" must not release first.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
  return script;
}

EventPlayer::Due EventPlayer::take(double now, const glm::vec2& windowPoints, uint32_t windowId) {
  Due due;
  // The releases held back by the last call go out ahead of anything new, and pending_ is left
  // empty to collect this call's.
  due.events.swap(pending_);
  // Points scale by axis: in a 1920x1080 window both factors are 1.5, so 640 380 lands on 960 570.
  const glm::vec2 perReference = windowPoints / UIRect::kReferenceResolution;
  using K = ScriptedEvent::Kind;
  // The small tolerance lets an event through when summed frame times fall a hair short of its
  // time. After a long frame several events can come due in one call.
  while (next_ < script_.events.size() && script_.events[next_].at <= now + 1e-9) {
    const ScriptedEvent& event = script_.events[next_++];
    const glm::ivec2 at(glm::round(event.point * perReference));
    switch (event.kind) {
      case K::Click:
        // The motion goes first, so the pointer is already at the point when the button goes down.
        due.events.push_back(mouseMotion(at, windowId));
        due.events.push_back(mouseButton(SDL_MOUSEBUTTONDOWN, at, windowId));
        // The position is fixed now: the release lands on the same pixel as the press even if the
        // window is resized before the next call.
        pending_.push_back(mouseButton(SDL_MOUSEBUTTONUP, at, windowId));
        break;
      case K::Press:
        due.events.push_back(mouseMotion(at, windowId));
        due.events.push_back(mouseButton(SDL_MOUSEBUTTONDOWN, at, windowId));
        break;
      case K::Release:
        due.events.push_back(mouseMotion(at, windowId));
        due.events.push_back(mouseButton(SDL_MOUSEBUTTONUP, at, windowId));
        break;
      case K::Move:
        due.events.push_back(mouseMotion(at, windowId));
        break;
      case K::Key:
        due.events.push_back(keyEvent(SDL_KEYDOWN, event.argument, windowId));
        // Until another call collects this release, finished() stays false even when the script
        // has no events left.
        pending_.push_back(keyEvent(SDL_KEYUP, event.argument, windowId));
        break;
      case K::KeyDown:
        due.events.push_back(keyEvent(SDL_KEYDOWN, event.argument, windowId));
        break;
      case K::KeyUp:
        due.events.push_back(keyEvent(SDL_KEYUP, event.argument, windowId));
        break;
      case K::FocusLost:
        due.events.push_back(focusEvent(SDL_WINDOWEVENT_FOCUS_LOST, windowId));
        break;
      case K::FocusGained:
        due.events.push_back(focusEvent(SDL_WINDOWEVENT_FOCUS_GAINED, windowId));
        break;
      case K::Screenshot:
        due.screenshots.push_back(event.argument);
        break;
      case K::Quit:
        // Quitting doesn't end the loop; later events that are due by now are still returned in
        // the same call.
        due.quit = true;
        break;
    }
  }
  return due;
}

}  // namespace cc
