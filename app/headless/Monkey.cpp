#include "app/headless/Monkey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/headless/Autopilot.h"
#include "app/headless/HeadlessMode.h"
#include "app/headless/SceneDump.h"
#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

// How long a player's hand rests between two actions, and how long a deliberate wait lasts.
constexpr double kShortestPause = 0.1;
constexpr double kLongestPause = 1.2;
constexpr double kShortestWait = 1.0;
constexpr double kLongestWait = 8.0;
// Kept from the run for the report of a fault.
constexpr size_t kActionsShown = 50;
constexpr size_t kLogLinesShown = 30;
// Kept apart from the game's own seed use, so the game's random choices stay what they are.
constexpr uint64_t kMonkeySalt = 0x6d6f6e6b6579ull;
// How often the monkey picks among what it hasn't tried on this screen yet.
constexpr float kFreshChoice = 0.7f;
constexpr float kDriverShare = 0.5f;
// How often the monkey still touches what quit the game before.
constexpr float kQuitterChoice = 0.05f;

std::string seconds(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << value;
  return text.str();
}

bool takesTaps(const GameObject& object) {
  if (!object.activeInHierarchy() || object.isDestroyed()) return false;
  for (const Component* component : object.components()) {
    if (component->enabled() && component->isTapTarget()) return true;
  }
  return false;
}

// The camera the window would show: the enabled one with the highest depth.
const Camera* viewingCamera(const World& world) {
  const Camera* best = nullptr;
  for (const Camera* camera : world.findObjectsOfType<Camera>()) {
    if (!best || camera->depth > best->depth) best = camera;
  }
  return best;
}

// Whether a player could see the object to tap it: its centre inside the camera's view.
// Screen widgets are on screen; a popup parked out of view, or a collider behind the
// camera, is not.
bool inView(const GameObject& object, const Camera* camera) {
  if (object.getComponent<UIRect>()) return true;
  if (!camera) return false;
  const Transform& eye = camera->gameObject().transform();
  const glm::vec3 offset = object.transform().position() - eye.position();
  const float depth = glm::dot(offset, eye.forward());
  if (depth < camera->nearClip || depth > camera->farClip) return false;
  const float halfHeight = depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float halfWidth =
      halfHeight * UIRect::kReferenceResolution.x / UIRect::kReferenceResolution.y;
  return std::abs(glm::dot(offset, eye.up())) <= halfHeight &&
         std::abs(glm::dot(offset, eye.right())) <= halfWidth;
}

// A scene built anew (a level restarted) gets objects of its own: the first of them tells
// one build of a scene from the next, where the scene's name stays the same.
uint64_t firstSceneObject(const World& world) {
  for (const GameObject* object : world.objects()) {
    if (!object->isPersistent()) return object->id();
  }
  return 0;
}

}  // namespace

// What takes input on the screen right now.
struct Monkey::Candidates {
  std::vector<Button*> buttons;
  std::vector<Slider*> sliders;
  std::vector<GameObject*> tapTargets;
};

Monkey::Monkey(App& app, HeadlessServices& services, uint64_t seed, std::string allowed,
               Reporter onAction)
    : app_(app),
      services_(services),
      random_(seed ^ kMonkeySalt),
      allowed_(std::move(allowed)),
      onAction_(std::move(onAction)) {}

namespace {

// Lines the promotion framework writes at error level as a matter of course:
// an interstitial refused inside its delay, an empty rotation slot, the
// configuration reader's progress and what it makes of the network's answers
// (headless, nothing serves the configuration, so every launch has a request
// error). They say nothing about the scene; a component's scene error does.
constexpr std::string_view kFrameworkNotices[] = {
    "------- Wait for addelay or Ads Not Activated",
    "----------- Ads Not Activated",
    "------------------------XML Reader Start",
    "------------------------MenuAdXML Reader Start",
    "---------- error DoSomething",
    "implement code",
    "------------------------ loaded",
    "---------- ReadingXmlData ------------",
};
// The same, for lines that go on with the reason.
constexpr std::string_view kFrameworkNoticeBeginnings[] = {
    "----------------Error loading :\n",
    "---------- ReadingXmlData stopped: ",
    "---------- MenuAdXML reading stopped: ",
    "mgImg not loaded=",
};

bool isFrameworkNotice(std::string_view text) {
  for (std::string_view notice : kFrameworkNotices) {
    if (text == notice) return true;
  }
  for (std::string_view beginning : kFrameworkNoticeBeginnings) {
    if (text.starts_with(beginning)) return true;
  }
  return false;
}

}  // namespace

void Monkey::noticeLogLine(const Log::Line& line) {
  if (line.level != Log::Level::Error || isFrameworkNotice(line.text)) return;
  if (!allowed_.empty() && line.text.find(allowed_) != std::string::npos) {
    ++outcome_.knownFaults;
    report("known fault: " + line.text);
    return;
  }
  fail("error line: " + line.text);
}

Monkey::Outcome Monkey::play(double totalSeconds) {
  app_.launch();
  noticeScreen();
  while (!outcome_.faultFound && outcome_.gameSeconds < totalSeconds) {
    if (app_.quitRequested() || services_.quitRequested()) {
      if (!lastTouched_.empty()) quitters_.insert(lastTouched_);
      report("the game quit; starting it again");
      services_.relaunch();
      app_.launch();
      ++outcome_.launches;
      noticeScreen();
      continue;
    }
    act();
    checkForSoftLock();
  }
  return outcome_;
}

Monkey::Candidates Monkey::lookAround(World& world) const {
  Candidates found;
  for (Button* button : world.findObjectsOfType<Button>()) {
    if (button->acceptsInput()) found.buttons.push_back(button);
  }
  for (Slider* slider : world.findObjectsOfType<Slider>()) {
    if (slider->acceptsInput()) found.sliders.push_back(slider);
  }
  const Camera* camera = viewingCamera(world);
  for (GameObject* object : world.objects()) {
    if (takesTaps(*object) && inView(*object, camera)) found.tapTargets.push_back(object);
  }
  return found;
}

void Monkey::act() {
  World* world = app_.world();
  if (!world) {
    fail("the game has no world");
    return;
  }
  const Candidates on = lookAround(*world);
  ++outcome_.actions;
  if (tryingToLeave_) {
    actToLeave(*world, on);
    runFor(random_.range(float(kShortestPause), float(kLongestPause)));
    return;
  }
  // Weights of the kinds of action; one with nothing to act on drops out. With the driver
  // at the wheel the monkey is a restless passenger: it leaves the lever alone and mostly
  // watches.
  enum Kind { Click, Drag, Tap, Back, Wait, kKinds };
  const bool passenger = driverIsDriving();
  const double weights[kKinds] = {
      on.buttons.empty() ? 0.0 : (passenger ? 6.0 : 45.0),
      on.sliders.empty() || passenger ? 0.0 : 20.0,
      on.tapTargets.empty() ? 0.0 : (passenger ? 4.0 : 15.0),
      passenger ? 1.0 : 8.0,
      passenger ? 40.0 : 12.0,
  };
  double total = 0.0;
  for (double weight : weights) total += weight;
  double pick = random_.value() * total;
  int kind = 0;
  while (kind < kKinds - 1 && (weights[kind] == 0.0 || pick >= weights[kind])) {
    pick -= weights[kind];
    ++kind;
  }
  switch (kind) {
    case Click:
      clickButton(*choose(on.buttons, [](Button* b) -> GameObject& { return b->gameObject(); }));
      break;
    case Drag:
      dragSlider(*choose(on.sliders, [](Slider* s) -> GameObject& { return s->gameObject(); }));
      break;
    case Tap:
      tapObject(*world, *choose(on.tapTargets, [](GameObject* o) -> GameObject& { return *o; }));
      break;
    case Back:
      pressBack(*world);
      break;
    default: {
      const double wait = random_.range(float(kShortestWait), float(kLongestWait));
      report("wait " + seconds(wait) + " s");
      runFor(wait);
      return;
    }
  }
  runFor(random_.range(float(kShortestPause), float(kLongestPause)));
}

// Mostly something not yet tried on this screen: a popup's buttons, just opened, are then
// tried soon instead of drowning among the scene's many colliders.
template <class T, class ObjectOf>
T Monkey::choose(const std::vector<T>& list, ObjectOf objectOf) {
  // A player who has quit the game by a button once mostly keeps off it: the monkey gets
  // deeper into the game than one that restarts it every couple of minutes.
  std::vector<T> staying;
  for (const T& item : list) {
    if (!quitters_.contains(objectOf(item).name())) staying.push_back(item);
  }
  const std::vector<T>& allowed =
      !staying.empty() && random_.value() >= kQuitterChoice ? staying : list;
  std::vector<T> fresh;
  for (const T& item : allowed) {
    if (!triedHere_.contains(objectOf(item).id())) fresh.push_back(item);
  }
  const std::vector<T>& from = !fresh.empty() && random_.value() < kFreshChoice ? fresh : allowed;
  const T chosen = from[static_cast<size_t>(random_.range(0, static_cast<int>(from.size())))];
  ++triedHere_[objectOf(chosen).id()];
  return chosen;
}

// Trying to leave, the monkey goes through the kinds of input in turn (the back key, a
// button, the lever, a tap on a widget, a tap in the world) and within each takes what it
// tried least: the pause button
// comes round every few actions, and whatever a popup brings up (its home button) is
// tried as soon as it shows. Colliders coming into view as the camera moves can't crowd
// out the rest.
void Monkey::actToLeave(World& world, const Candidates& on) {
  // Screen widgets and world objects take turns of their own: a popup's buttons are not
  // lost among the colliders of the scene behind it.
  std::vector<GameObject*> widgets;
  std::vector<GameObject*> things;
  for (GameObject* object : on.tapTargets) {
    (object->getComponent<UIRect>() ? widgets : things).push_back(object);
  }
  const auto objectOf = [](GameObject* o) -> GameObject& { return *o; };
  constexpr int kKindsToTry = 5;
  for (int attempt = 0; attempt < kKindsToTry; ++attempt) {
    const int kind = leaveTurn_++ % kKindsToTry;
    if (kind == 0) {
      pressBack(world);
      return;
    }
    if (kind == 1 && !on.buttons.empty()) {
      clickButton(
          *leastTried(on.buttons, [](Button* b) -> GameObject& { return b->gameObject(); }));
      return;
    }
    if (kind == 2 && !on.sliders.empty()) {
      dragSlider(*leastTried(on.sliders, [](Slider* l) -> GameObject& { return l->gameObject(); }));
      return;
    }
    if (kind == 3 && !widgets.empty()) {
      tapObject(world, *leastTried(widgets, objectOf));
      return;
    }
    if (kind == 4 && !things.empty()) {
      tapObject(world, *leastTried(things, objectOf));
      return;
    }
  }
}

template <class T, class ObjectOf>
T Monkey::leastTried(const std::vector<T>& list, ObjectOf objectOf) {
  int fewest = std::numeric_limits<int>::max();
  for (const T& item : list) fewest = std::min(fewest, triedHere_[objectOf(item).id()]);
  std::vector<T> least;
  for (const T& item : list) {
    if (triedHere_[objectOf(item).id()] == fewest) least.push_back(item);
  }
  const T chosen = least[static_cast<size_t>(random_.range(0, static_cast<int>(least.size())))];
  ++triedHere_[objectOf(chosen).id()];
  return chosen;
}

bool Monkey::driverIsDriving() {
  const Autopilot* driver = app_.autopilot();
  return driver && driver->drivingALevel();
}

void Monkey::clickButton(Button& button) {
  lastTouched_ = button.gameObject().name();
  report("click '" + lastTouched_ + "'");
  button.queueClick();
}

void Monkey::dragSlider(Slider& slider) {
  // Half the drags go all the way, as a player's thumb mostly does (and as the lessons ask).
  const float low = slider.minValue();
  const float high = slider.maxValue();
  const float choice = random_.value();
  const float value = choice < 0.25f ? low : choice < 0.5f ? high : random_.range(low, high);
  std::ostringstream text;
  text << "drag '" << slider.gameObject().name() << "' to " << value;
  report(text.str());
  slider.queueDragTo(value);
}

void Monkey::tapObject(World& world, GameObject& object) {
  lastTouched_ = object.name();
  report("tap '" + lastTouched_ + "'");
  world.tap(object);
}

void Monkey::pressBack(World& world) {
  report("back key");
  world.input().pressBack();
}

bool Monkey::runFor(double duration) {
  const double step = app_.frameSeconds();
  const long long frames = std::max<long long>(1, std::llround(duration / step));
  for (long long i = 0; i < frames && !outcome_.faultFound; ++i) {
    if (app_.quitRequested() || services_.quitRequested()) return false;
    app_.frame();
    outcome_.gameSeconds += step;
    noticeScreen();
  }
  return !outcome_.faultFound;
}

void Monkey::noticeScreen() {
  const World* world = app_.world();
  const std::string name = world ? world->sceneName() : std::string();
  const uint64_t build = world ? firstSceneObject(*world) : 0;
  if (name == screen_ && build == screenBuild_) return;
  screen_ = name;
  screenBuild_ = build;
  lastScreenChange_ = outcome_.gameSeconds;
  tryingToLeave_ = false;
  triedHere_.clear();
  // Half the screens the driver takes the wheel (it only drives levels), so that the monkey
  // gets past rides it couldn't finish by chance: the result screens, later levels, coins
  // enough for the garage.
  app_.setAutopilot(random_.value() < kDriverShare);
  if (outcome_.screens.insert(name).second) report("new screen " + name);
}

void Monkey::checkForSoftLock() {
  const double since = outcome_.gameSeconds - lastScreenChange_;
  // A ride the driver is on takes its time (the long levels run for two minutes and more).
  const double patience = driverIsDriving() ? kDrivenRideSeconds : kSoftLockSeconds;
  if (!tryingToLeave_ && since >= patience) {
    tryingToLeave_ = true;
    leavingSince_ = outcome_.gameSeconds;
    // Every input starts even: what the monkey liked so far gets no head start.
    triedHere_.clear();
    // The driver would resume every pause the monkey makes on its way to the home button.
    if (app_.autopilot()) app_.setAutopilot(false);
    report(seconds(since) + " s on " + screen_ + ": trying to leave it");
  } else if (tryingToLeave_ && outcome_.gameSeconds - leavingSince_ >= kLeavingSeconds) {
    fail("soft lock: no way off " + screen_ + " in " + seconds(kLeavingSeconds) +
         " s of game time of trying every input in turn (on it for " + seconds(since) + " s)");
  }
}

void Monkey::report(const std::string& what) {
  if (onAction_) onAction_(seconds(outcome_.gameSeconds) + " s " + screen_ + ": " + what);
}

void Monkey::fail(const std::string& why) {
  if (outcome_.faultFound) return;
  outcome_.faultFound = true;
  outcome_.fault = why;
}

// ---------------------------------------------------------------- the supervising process

namespace {

// Lines from the child, one message each: a (action), f (fault), d (done, the summary).
void sendLine(int fd, char kind, const std::string& text) {
  std::string line = std::string(1, kind) + ' ' + text;
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  line += '\n';
  size_t sent = 0;
  while (sent < line.size()) {
    const ssize_t n = ::write(fd, line.data() + sent, line.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

std::string summaryOf(const Monkey::Outcome& outcome) {
  std::string screens;
  for (const std::string& screen : outcome.screens) {
    screens += (screens.empty() ? "" : ", ") + screen;
  }
  return seconds(outcome.gameSeconds) + " s of game time, " + std::to_string(outcome.actions) +
         " actions, " + std::to_string(outcome.launches) +
         (outcome.launches == 1 ? " launch" : " launches") + "; screens seen: " + screens +
         (outcome.knownFaults > 0
              ? "; the known fault " + std::to_string(outcome.knownFaults) + " times"
              : "");
}

constexpr int kChildPassed = 0;
constexpr int kChildFoundFault = 1;

[[noreturn]] void playInChild(const Options& options, AppSettings settings, int fd) {
  int status = kChildPassed;
  {
    HeadlessServices services;
    Monkey* hands = nullptr;
    std::deque<std::string> lastLines;
    settings.logSink = [&hands, &lastLines](const Log::Line& line) {
      lastLines.push_back((line.level == Log::Level::Error ? "ERROR: " : "") + line.text);
      if (lastLines.size() > kLogLinesShown) lastLines.pop_front();
      if (hands) hands->noticeLogLine(line);
    };
    App app(std::move(settings), services);
    Monkey monkey(app, services, options.seed, options.monkeyAllows,
                  [fd](const std::string& action) { sendLine(fd, 'a', action); });
    hands = &monkey;
    const Monkey::Outcome outcome = monkey.play(options.monkeySeconds);
    if (outcome.faultFound) {
      sendLine(fd, 'f', "at " + seconds(outcome.gameSeconds) + " s of game time: " + outcome.fault);
      status = kChildFoundFault;
      for (const std::string& line : lastLines) sendLine(fd, 'l', line);
      // For a person chasing the fault: the whole scene as it was, on standard error.
      if (std::getenv("COASTER_MONKEY_DUMP") && app.world()) {
        std::ostringstream scene;
        dumpScene(*app.world(), scene);
        std::fprintf(stderr, "%s", scene.str().c_str());
      }
    }
    sendLine(fd, 'd', summaryOf(outcome));
    hands = nullptr;
  }
  ::close(fd);
  // No exit handlers: the temporary save belongs to the parent, which removes it.
  std::fflush(nullptr);
  ::_exit(status);
}

struct ChildReport {
  std::deque<std::string> lastActions;
  std::vector<std::string> lastLogLines;
  std::string fault;
  std::string summary;
};

// With `echo`, every action is printed as it comes (--verbose).
void readChild(int fd, ChildReport& report, std::ostream* echo) {
  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    size_t end = 0;
    while ((end = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line.size() < 2) continue;
      const std::string text = line.substr(2);
      if (line[0] == 'a') {
        if (echo) *echo << "monkey: " << text << '\n';
        report.lastActions.push_back(text);
        if (report.lastActions.size() > kActionsShown) report.lastActions.pop_front();
      } else if (line[0] == 'l') {
        report.lastLogLines.push_back(text);
      } else if (line[0] == 'f') {
        report.fault = text;
      } else if (line[0] == 'd') {
        report.summary = text;
      }
    }
  }
}

std::string howItEnded(int status) {
  if (WIFSIGNALED(status))
    return "the game crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) {
    return "the game stopped with status " + std::to_string(WEXITSTATUS(status)) +
           " (a crash or a sanitizer report; its output is above)";
  }
  return "the game ended oddly";
}

}  // namespace

int runMonkey(const Options& options, AppSettings settings, std::ostream& out, std::ostream& err) {
  int fds[2];
  if (::pipe(fds) != 0) {
    err << "coaster: the monkey can't start: no pipe\n";
    return kExitUsage;
  }
  out.flush();
  err.flush();
  const pid_t child = ::fork();
  if (child < 0) {
    err << "coaster: the monkey can't start: no child process\n";
    return kExitUsage;
  }
  if (child == 0) {
    ::close(fds[0]);
    playInChild(options, std::move(settings), fds[1]);
  }
  ::close(fds[1]);
  ChildReport report;
  readChild(fds[0], report, options.verbose ? &out : nullptr);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == kChildPassed &&
                      report.fault.empty() && !report.summary.empty();
  const std::string seed = std::to_string(options.seed);
  if (passed) {
    out << "monkey: seed " << seed << ", " << report.summary << "; no fault\n";
    return kExitSuccess;
  }
  const std::string fault = !report.fault.empty() ? report.fault : howItEnded(status);
  out << "monkey: FAULT with seed " << seed << ": " << fault << '\n';
  if (!report.summary.empty()) out << "monkey: " << report.summary << '\n';
  out << "monkey: the last " << report.lastActions.size() << " actions:\n";
  for (const std::string& action : report.lastActions) out << "  " << action << '\n';
  if (!report.lastLogLines.empty()) {
    out << "monkey: the game's last " << report.lastLogLines.size() << " log lines:\n";
    for (const std::string& line : report.lastLogLines) out << "  " << line << '\n';
  }
  out << "monkey: repeat with: coaster --headless --monkey " << options.monkeySeconds << " --seed "
      << seed
      << (options.monkeyAllows.empty() ? "" : " --monkey-allow '" + options.monkeyAllows + "'")
      << std::endl;
  return kExitExpectationFailed;
}

}  // namespace cc
