// How soon the window shows its first frame, and how long the longest frame
// of a scene change is. Plays real game runs in a window (run it on a
// display, e.g. under `xvfb-run -a -s "-screen 0 1280x720x24"`) and times
// each presented frame from outside, through the swap_probe library, so any
// build of the game can be measured the same way and side by side:
//
//   bench_first_frame [--runs N] [--levels 1,3,15|all] [--shots DIR]
//                     NAME=GAME_BINARY [NAME=GAME_BINARY ...]
//
// Per build, as the median (and range) of N runs:
//   first frame, cold   process start to the first frame, empty picture cache
//   first frame, warm   the same with the cache a run before left
//   longest frame       of menu -> level selection -> loading -> level ->
//                       garage -> menu, for each level asked, with the
//                       caches a first trip filled, and the scene it came in
//                       (scene+ms: how long after the scene's report)
//   peak memory         of the warm first-frame run
// The goals: 300 ms warm, 600 ms cold, no frame over 50 ms in a scene change.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Build {
  std::string name;
  fs::path game;
};

struct Settings {
  std::vector<Build> builds;
  int runs = 5;
  std::vector<int> levels{3};
  fs::path probe;
  fs::path shots;
};

// One game process: when it started, when each frame was presented and what
// it printed (with the time each line arrived).
struct Run {
  double startMs = 0.0;
  std::vector<double> framesMs;
  std::vector<std::pair<double, std::string>> lines;
  long peakKb = 0;
  int status = -1;
};

std::vector<double> readFrameTimes(const fs::path& file) {
  std::vector<double> times;
  std::ifstream in(file);
  long long nanoseconds = 0;
  while (in >> nanoseconds) times.push_back(static_cast<double>(nanoseconds) / 1e6);
  return times;
}

// `stopAtLine`, when given, ends the game as soon as it prints a line that
// begins with it.
Run play(const Settings& settings, const Build& build, const fs::path& cache,
         const fs::path& scratch, const std::vector<std::string>& arguments, int exitAfter,
         const std::string& stopAtLine = {}) {
  const fs::path frameLog = scratch / "frames.txt";
  fs::remove(frameLog);
  int output[2];
  if (pipe(output) != 0) return {};
  Run run;
  run.startMs = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    close(output[0]);
    setenv("LD_PRELOAD", settings.probe.c_str(), 1);
    setenv("COASTER_SWAP_LOG", frameLog.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (exitAfter > 0) setenv("COASTER_SWAP_EXIT_AFTER", std::to_string(exitAfter).c_str(), 1);
    std::vector<std::string> all{build.game.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(output[1]);
  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got <= 0) break;
    const double at = nowMs();
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      run.lines.emplace_back(at, pending.substr(0, end));
      pending.erase(0, end + 1);
      if (!stopAtLine.empty() && run.lines.back().second.rfind(stopAtLine, 0) == 0) {
        kill(child, SIGTERM);
      }
    }
  }
  close(output[0]);
  rusage usage{};
  int status = 0;
  wait4(child, &status, 0, &usage);
  run.status = status;
  run.peakKb = usage.ru_maxrss;
  run.framesMs = readFrameTimes(frameLog);
  return run;
}

// A save with every level open, so that the trip can go to any of them, and
// the player signed in to the game services before (no dialog to answer).
bool makeOpenSave(const Build& build, const fs::path& save) {
  const fs::path script = save.parent_path() / "open.scn";
  std::ofstream(script) << "store set IsGotWelcomeGift string \"true\"\n"
                           "store set IsGoogleAuthenticate string \"true\"\n"
                           "store set unlockLevels int 15\n"
                           "store set totalMoney int 50000\n";
  const std::string command = "'" + build.game.string() + "' --headless --script '" +
                              script.string() + "' --store '" + save.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The player's clicks for one trip (points in the 1280x720 window), from the
// menu's arrival at `menuAt` game seconds: Play, the level's page and
// button, the ride started with the lever, pause (and the advertisement it
// brings closed), Garage, Home, and quit once the menu has settled.
std::string tripEvents(int level, double menuAt, const fs::path& shots) {
  const int page = (level - 1) / 5;
  const int slot = (level - 1) % 5;
  std::ostringstream events;
  events << menuAt + 1.5 << " click 640 324; ";
  double at = menuAt + 2.8;
  for (int flip = 0; flip < page; ++flip, at += 0.5) events << at << " click 1200 376; ";
  events << at << " click " << 248 + 196 * slot << " 376; ";
  const double shown = at + 0.7;
  events << shown + 6.5 << " keydown Up; " << shown + 8.5 << " keyup Up; ";
  events << shown + 9.5 << " click 70 62; ";
  // Pausing brings an interstitial first: closed once its close button shows.
  events << shown + 12.0 << " click 1228 52; ";
  if (!shots.empty()) {
    events << shown + 12.5 << " screenshot "
           << (shots / ("paused" + std::to_string(level) + ".png")).string() << "; ";
  }
  events << shown + 13.0 << " click 640 500; " << shown + 15.0 << " click 261 58; ";
  if (!shots.empty()) {
    events << shown + 16.5 << " screenshot "
           << (shots / ("menu" + std::to_string(level) + ".png")).string() << "; ";
  }
  events << shown + 17.0 << " quit";
  return events.str();
}

// When the menu comes (in game seconds) on a start with the open save: the
// start scene's framework opens it after its own pages. Negative when it
// never comes.
double menuArrival(const Settings& settings, const Build& build, const fs::path& scratch) {
  const fs::path save = scratch / "arrival.db";
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
  fs::copy_file(scratch / (build.name + "-open.db"), save);
  const std::string menuLine = "coaster: scene Menu at ";
  const std::vector<std::string> arguments{"--windowed",      "--store",  save.string(),
                                           "--report-scenes", "--events", "60 quit"};
  const Run run =
      play(settings, build, scratch / ("cache-" + build.name), scratch, arguments, 0, menuLine);
  for (const auto& [at, line] : run.lines) {
    if (line.rfind(menuLine, 0) == 0) return std::atof(line.c_str() + menuLine.size());
  }
  return -1.0;
}

struct Longest {
  double ms = 0.0;
  std::string scene;
  double intoScene = 0.0;  // ms from the scene's report to the frame's start
};

// Every gap between two presented frames after the first one, longest
// first, each with the scene the game had reported last when that frame
// began.
std::vector<Longest> longestFrames(const Run& run) {
  std::vector<Longest> frames;
  for (size_t i = 1; i < run.framesMs.size(); ++i) {
    Longest frame{run.framesMs[i] - run.framesMs[i - 1], "?", 0.0};
    for (const auto& [at, line] : run.lines) {
      if (at > run.framesMs[i]) break;
      if (line.rfind("coaster: scene ", 0) != 0) continue;
      frame.scene = line.substr(15, line.find(" at ") - 15);
      frame.intoScene = run.framesMs[i - 1] - at;
    }
    frames.push_back(frame);
  }
  std::sort(frames.begin(), frames.end(),
            [](const Longest& a, const Longest& b) { return a.ms > b.ms; });
  return frames;
}

std::string describe(const std::vector<Longest>& frames, size_t count) {
  std::string text;
  char item[96];
  for (size_t i = 0; i < std::min(count, frames.size()); ++i) {
    std::snprintf(item, sizeof item, "%s%.0f ms %s%+.0f", i ? ", " : "", frames[i].ms,
                  frames[i].scene.c_str(), frames[i].intoScene);
    text += item;
  }
  return text;
}

std::string scenesVisited(const Run& run) {
  std::string visited;
  for (const auto& [at, line] : run.lines) {
    if (line.rfind("coaster: scene ", 0) != 0) continue;
    if (!visited.empty()) visited += " > ";
    visited += line.substr(15, line.find(" at ") - 15);
  }
  return visited;
}

struct Figures {
  std::vector<double> cold, warm, trip, memoryMb;
  std::map<std::string, int> tripScenes;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string summary(const std::vector<double>& values, const char* unit) {
  if (values.empty()) return "-";
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  char text[96];
  std::snprintf(text, sizeof text, "%7.1f %s  (%.1f-%.1f)", median(values), unit, *low, *high);
  return text;
}

bool parse(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--runs" && hasValue) {
      settings.runs = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--levels" && hasValue) {
      settings.levels.clear();
      const std::string list = argv[++i];
      if (list == "all") {
        for (int level = 1; level <= 15; ++level) settings.levels.push_back(level);
      } else {
        std::stringstream items(list);
        for (std::string item; std::getline(items, item, ',');) {
          const int level = std::atoi(item.c_str());
          if (level >= 1 && level <= 15) settings.levels.push_back(level);
        }
      }
    } else if (argument == "--shots" && hasValue) {
      settings.shots = fs::absolute(argv[++i]);
    } else if (argument.find('=') != std::string::npos) {
      const size_t equals = argument.find('=');
      settings.builds.push_back(
          {argument.substr(0, equals), fs::absolute(argument.substr(equals + 1))});
    } else {
      return false;
    }
  }
  return !settings.builds.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parse(argc, argv, settings)) {
    std::cerr << "usage: bench_first_frame [--runs N] [--levels 1,3,15|all] [--shots DIR] "
                 "NAME=GAME_BINARY...\n";
    return 2;
  }
  if (!std::getenv("DISPLAY")) {
    std::cerr << "bench_first_frame: needs a display (xvfb-run -a -s \"-screen 0 1280x720x24\")\n";
    return 2;
  }
  settings.probe = fs::absolute(argv[0]).parent_path() / "libswap_probe.so";
  if (!fs::exists(settings.probe)) {
    std::cerr << "bench_first_frame: no " << settings.probe << " (build the swap_probe target)\n";
    return 2;
  }
  if (!settings.shots.empty()) fs::create_directories(settings.shots);
  char folderTemplate[] = "/tmp/bench-first-frame-XXXXXX";
  if (!mkdtemp(folderTemplate)) return 2;
  const fs::path scratch = folderTemplate;

  std::map<std::string, Figures> figures;
  std::map<std::string, double> menuAt;
  for (const Build& build : settings.builds) {
    if (!makeOpenSave(build, scratch / (build.name + "-open.db"))) {
      std::cerr << "bench_first_frame: " << build.game << " can't make a save\n";
      return 1;
    }
    menuAt[build.name] = menuArrival(settings, build, scratch);
    if (menuAt[build.name] < 0.0) {
      std::cerr << "bench_first_frame: " << build.game << " never shows the menu\n";
      return 1;
    }
  }
  for (int round = 0; round < settings.runs; ++round) {
    // Builds take turns, so that a busy moment of the machine falls on each.
    for (const Build& build : settings.builds) {
      Figures& mine = figures[build.name];
      const fs::path cache = scratch / ("cache-" + build.name);
      fs::remove_all(cache);
      fs::create_directories(cache);
      const fs::path save = scratch / "save.db";
      const auto fresh = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save.string() + suffix);
      };
      const std::vector<std::string> start{"--windowed", "--store", save.string()};
      fresh();
      const Run cold = play(settings, build, cache, scratch, start, 1);
      fresh();
      const Run warm = play(settings, build, cache, scratch, start, 1);
      if (cold.framesMs.empty() || warm.framesMs.empty()) {
        std::cerr << build.name << ": no frame was presented\n";
        return 1;
      }
      mine.cold.push_back(cold.framesMs.front() - cold.startMs);
      mine.warm.push_back(warm.framesMs.front() - warm.startMs);
      mine.memoryMb.push_back(static_cast<double>(warm.peakKb) / 1024.0);
      // The first trip after an empty cache also fills the graphics
      // driver's shader cache (in the same folder): shown, not counted.
      const auto trip = [&](int level) {
        fresh();
        fs::copy_file(scratch / (build.name + "-open.db"), save);
        const std::vector<std::string> arguments{
            "--windowed",      "--store",  save.string(),
            "--report-scenes", "--events", tripEvents(level, menuAt[build.name], settings.shots)};
        return play(settings, build, cache, scratch, arguments, 0);
      };
      const std::vector<Longest> first = longestFrames(trip(settings.levels.front()));
      std::printf("  %-6s run %d level %2d after an empty cache (not counted): longest %s\n",
                  build.name.c_str(), round + 1, settings.levels.front(),
                  describe(first, 4).c_str());
      for (int level : settings.levels) {
        const Run run = trip(level);
        const std::vector<Longest> frames = longestFrames(run);
        const Longest longest = frames.empty() ? Longest{} : frames.front();
        mine.trip.push_back(longest.ms);
        ++mine.tripScenes[longest.scene];
        std::printf("  %-6s run %d level %2d: %zu frames (%s); longest %s\n", build.name.c_str(),
                    round + 1, level, run.framesMs.size(), scenesVisited(run).c_str(),
                    describe(frames, 4).c_str());
        std::fflush(stdout);
      }
    }
  }
  std::printf("\n%-8s %-34s %-34s %-34s %s\n", "build", "first frame, cold", "first frame, warm",
              "longest frame of the trips", "peak memory (warm start)");
  for (const Build& build : settings.builds) {
    const Figures& mine = figures[build.name];
    std::printf("%-8s %-34s %-34s %-34s %s\n", build.name.c_str(), summary(mine.cold, "ms").c_str(),
                summary(mine.warm, "ms").c_str(), summary(mine.trip, "ms").c_str(),
                summary(mine.memoryMb, "MB").c_str());
    std::string where;
    for (const auto& [scene, count] : mine.tripScenes) {
      where += " " + scene + " x" + std::to_string(count);
    }
    std::printf("         longest frames came in:%s\n", where.c_str());
  }
  fs::remove_all(scratch);
  return 0;
}
