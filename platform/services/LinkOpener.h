#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// What kind of link the desktop can do something with.
enum class LinkKind { Web, Store, Unsupported };
LinkKind linkKindOf(std::string_view url);

// Why a link must not go to the system's browser, or empty when it may: the
// scheme must be http or https with a host, the link at most kMaxWebLinkLength
// bytes of printable ASCII (no spaces, no control characters; other text is
// written percent-encoded).
inline constexpr size_t kMaxWebLinkLength = 2048;
std::string webLinkProblem(std::string_view url);

// A link as it may be written into the log: control characters and bytes
// outside ASCII escaped, long links cut, so that no link can forge log lines.
std::string printableLink(std::string_view url);

// Opens checked web links in the system's browser by starting a program
// (xdg-open) with the link as its one argument. No shell is ever involved:
// the program gets an argument vector, the link byte for byte, so nothing in
// a link can run a command. The child's standard streams go to /dev/null and
// it inherits no open files of the game. Finished children are reaped without
// waiting, at every open and whenever reapFinished() is called.
class LinkOpener {
 public:
  struct Result {
    bool started = false;
    std::string problem;  // why the link was refused or could not be opened
  };

  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // The program to start (looked up on PATH when it has no slash); tests point it elsewhere.
  void setProgram(std::string program) { program_ = std::move(program); }
  const std::string& program() const { return program_; }

  Result open(std::string_view url);

  // Collects children that have ended; returns how many are still running.
  size_t reapFinished();

 private:
  std::string program_;
  std::vector<pid_t> running_;
};

// Sends a link where the desktop can follow it: web links to the browser
// through `browser`, store links to `openStore` (which says whether it took
// the link); anything else is refused. The outcome's line is for the log:
// information when the link was followed, an error when not.
struct LinkOutcome {
  bool followed = false;
  std::string logLine;
};
LinkOutcome followLink(std::string_view url, LinkOpener& browser,
                       const std::function<bool(std::string_view)>& openStore);

}  // namespace cc
