/*
 * Sorts links by scheme and starts a separate program for the web ones. followLink picks the
 * route: a web link goes to LinkOpener::open, which checks it with webLinkProblem and spawns the
 * program without waiting for it, while a market: link goes to the caller's callback. A successful
 * spawn leaves a process id in running_, which reapFinished clears once the child has ended. Log
 * lines carry the link in the escaped form from printableLink.
 */
#include "platform/services/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

extern char** environ;

namespace cc {

namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMarket = "market:";
constexpr size_t kMaxLoggedLength = 200;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

// What follows "http://" or "https://"; nullopt for any other scheme.
std::optional<std::string_view> afterWebScheme(std::string_view url) {
  if (startsWithNoCase(url, kHttps)) return url.substr(kHttps.size());
  if (startsWithNoCase(url, kHttp)) return url.substr(kHttp.size());
  return std::nullopt;
}

// Everything a browser link may hold as plain bytes: printable ASCII but the space.
bool isLinkByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7f;
}

// Sets up the child's side: standard streams on /dev/null, no other files of
// ours, default signal handling and mask (the game may block or ignore some).
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
      posix_spawn_file_actions_addopen(&actions_, stream, "/dev/null",
                                       stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
#endif
    // A signal mask is inherited across exec, so an empty one is set to unblock everything in the
    // child.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigset_t defaults;
    sigfillset(&defaults);
    // The actions of SIGKILL and SIGSTOP can't be changed, so they stay out of the set to reset.
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    // The mask and the default set above take effect only when these flags are set.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const {
    return &actions_;
  }
  const posix_spawnattr_t* attributes() const {
    return &attributes_;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

LinkKind linkKindOf(std::string_view url) {
  if (afterWebScheme(url)) return LinkKind::Web;
  if (url.starts_with(kMarket)) return LinkKind::Store;
  return LinkKind::Unsupported;
}

std::string webLinkProblem(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxWebLinkLength) {
    return "the link is longer than " + std::to_string(kMaxWebLinkLength) + " bytes";
  }
  if (!std::all_of(url.begin(), url.end(), isLinkByte)) {
    return "the link holds a space, a control character or a byte outside ASCII";
  }
  const std::optional<std::string_view> rest = afterWebScheme(url);
  if (!rest) return "only http and https links open in the browser";
  const std::string_view host = rest->substr(0, rest->find_first_of("/?#"));
  if (host.empty() || host.front() == '@' || host.front() == ':') return "the link names no host";
  return {};
}

std::string printableLink(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (char c : url.substr(0, kMaxLoggedLength)) {
    // Unsigned, so that the shift below gives an index from 0 to 15 even for bytes from 0x80 up; a
    // newline comes out as \x0A.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a link that spells out \x0A can't be mistaken for an
    // escaped newline.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0x0f];
    }
  }
  // The limit counts bytes of the link, not of the result: 200 control characters become 800
  // characters of text.
  if (url.size() > kMaxLoggedLength) text += "...";
  return text;
}

LinkOpener::~LinkOpener() {
  // Takes only children that have already ended; one still running is neither waited for nor
  // stopped.
  reapFinished();
}

LinkOpener::Result LinkOpener::open(std::string_view url) {
  reapFinished();
  if (std::string problem = webLinkProblem(url); !problem.empty()) {
    return {false, std::move(problem)};
  }
  // The vector's strings live until posix_spawnp has copied them into the child.
  std::string program = program_;
  std::string link(url);
  // The argument list needs writable, zero-terminated strings, which a string_view doesn't
  // promise, hence the local copies; the null pointer ends the list.
  char* arguments[] = {program.data(), link.data(), nullptr};
  SpawnSetup setup;
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), setup.actions(), setup.attributes(),
                                 arguments, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (error != 0) {
    return {false, "could not start " + program_ + " (" + std::strerror(error) + ")"};
  }
  // From here success means only that the program started; its exit status is not looked at later.
  running_.push_back(child);
  return {true, {}};
}

size_t LinkOpener::reapFinished() {
  // With WNOHANG, waitpid returns 0 for a child that is still running, and that child stays in the
  // list.
  std::erase_if(running_, [](pid_t child) {
    int status = 0;
    const pid_t result = waitpid(child, &status, WNOHANG);
    // Gone (or not ours to wait for any more): either way no zombie is left to us.
    return result == child || (result < 0 && errno != EINTR);
  });
  return running_.size();
}

LinkOutcome followLink(std::string_view url, LinkOpener& browser,
                       const std::function<bool(std::string_view)>& openStore) {
  const std::string shown = printableLink(url);
  switch (linkKindOf(url)) {
    case LinkKind::Web: {
      const LinkOpener::Result result = browser.open(url);
      if (!result.started) return {false, "Link not opened: " + result.problem + ": " + shown};
      return {true, "Link opened in the browser: " + shown};
    }
    case LinkKind::Store:
      // A missing callback is reported just like a link the store refused.
      if (!openStore || !openStore(url)) return {false, "Store link not understood: " + shown};
      return {true, "Store page opened: " + shown};
    case LinkKind::Unsupported:
      break;
  }
  return {false, "Link not opened: only web and store links open on the desktop: " + shown};
}

}  // namespace cc
