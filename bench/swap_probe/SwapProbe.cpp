// Loaded into a game run with LD_PRELOAD by bench_first_frame: notes the time
// of every presented frame (each return from SDL_GL_SwapWindow), so that any
// build of the game, old or new, can be measured from outside without
// changing it.
//   COASTER_SWAP_LOG=FILE          one line per frame: CLOCK_MONOTONIC in ns
//   COASTER_SWAP_EXIT_AFTER=N      ends the process after the Nth frame
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {

using SwapFunction = void (*)(SDL_Window*);

int logFile() {
  static const int file = [] {
    const char* path = std::getenv("COASTER_SWAP_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }();
  return file;
}

long exitAfter() {
  static const long frames = [] {
    const char* value = std::getenv("COASTER_SWAP_EXIT_AFTER");
    return value ? std::strtol(value, nullptr, 10) : 0L;
  }();
  return frames;
}

void note(long long nanoseconds) {
  const int file = logFile();
  if (file < 0) return;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%lld\n", nanoseconds);
  if (length > 0 && write(file, line, static_cast<size_t>(length)) < 0) return;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  static long frames = 0;
  if (real) real(window);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  note(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (exitAfter() > 0 && ++frames >= exitAfter()) _exit(0);
}
