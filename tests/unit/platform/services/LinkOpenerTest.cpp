/*
 * Checks which links may be opened, how they are written to the log, and that an accepted link
 * reaches the external program unchanged. The fixture writes a small shell script into a temporary
 * folder and gives it to the opener as its program. The script leaves its arguments and what it
 * found of its streams and files beside itself, and the tests read those back after the child has
 * finished. For refused links the tests look for the absence of these files. The last test runs
 * followLink, which picks between the browser, a store callback and a refusal.
 */
#include "platform/services/LinkOpener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/TemporaryFolder.h"

namespace cc {
namespace {

// A file that cannot be opened reads as empty text. Binary mode keeps the NUL bytes and line ends
// as they were written.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits the recorder's output: one NUL after every argument.
std::vector<std::string> splitArguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::string current;
  for (char c : text) {
    if (c == '\0') {
      arguments.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Text after the last NUL is dropped, so an argument the recorder did not finish is not
  // reported. An empty argument still counts as one.
  return arguments;
}

// A stand-in for xdg-open: it writes each argument it got, NUL-terminated,
// what its standard streams are, and whether it inherited the file the test
// holds open, beside itself. (The script quotes everything it touches: it is
// the opener under test that must not hand the link to a shell.)
class LinkOpenerTest : public ::testing::Test {
 protected:
  LinkOpenerTest() {
    recorder = folder.path() / "record-open";
    // The stream is a temporary, so the script is flushed and closed by the end of this statement;
    // Linux refuses to run a file still open for writing. The script writes the arguments under
    // another name and renames that file last, so once argv exists the other two files are
    // complete as well.
    std::ofstream(recorder)
        << "#!/bin/sh\n"
           "dir=$(dirname \"$0\")\n"
           "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$dir/argv.part\"\n"
           "streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)"
           "; printf '%s\\n' \"$streams\" > \"$dir/streams\"\n"
           "if [ -e /proc/$$/fd/$HELD_FD ]; then echo yes; else echo no; fi"
           " > \"$dir/inherited\"\n"
           "mv \"$dir/argv.part\" \"$dir/argv\"\n";
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    opener.setProgram(recorder.string());
    // Nothing in the test creates this file. It appears only if some shell runs the touch command
    // embedded in a link.
    marker = folder.path() / "INJECTED";
  }

  // Waits (boundedly) for the recorder to finish and be reaped; false when it never ran.
  bool waitForRecorder() {
    // At most 500 waits of 10 ms, about five seconds. The children are only looked at once argv
    // exists, and a count of zero then means that none is left to wait for.
    for (int i = 0; i < 500; ++i) {
      if (std::filesystem::exists(folder.path() / "argv") && opener.reapFinished() == 0) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Whether the recorder ran, waiting for it only when it is expected to.
  bool recorderRan(bool expected) {
    return expected ? waitForRecorder() : std::filesystem::exists(folder.path() / "argv");
  }
  std::vector<std::string> recordedArguments() {
    return splitArguments(readFile(folder.path() / "argv"));
  }
  // Needed before each link, since an argv left from the previous run would end the wait at once
  // and be read as the new result. Removing a file that is not there is no error.
  void forgetRecording() { std::filesystem::remove(folder.path() / "argv"); }

  // Declared first and so destroyed last: the opener goes before the folder that holds its
  // program.
  TemporaryFolder folder;
  std::filesystem::path recorder;
  std::filesystem::path marker;
  LinkOpener opener;
};

TEST(WebLinkCheckTest, OnlyPlainHttpAndHttpsLinksWithAHostPass) {
  // The last two rows test the length limit. The first of them is over it by its prefix of 24
  // characters; in the other, the prefix of 18 and kMaxWebLinkLength - 18 letters reach the limit
  // exactly, which is still allowed.
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://coaster.example/page?x=1&y=2#top", true},
      {"http://coaster.example", true},
      {"HTTPS://coaster.example/", true},
      {"https://coaster.example/$(id)", true},  // harmless as a single argument
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://@host", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://coaster.example", false},
      {"--help", false},
      {"https://coaster.example/a b", false},
      {"https://coaster.example/\nforged", false},
      {"https://coaster.example/\t", false},
      {"https://coaster.example/\x7f", false},
      {"https://coaster.example/caf\xc3\xa9", false},
      {"https://coaster.example/" + std::string(kMaxWebLinkLength, 'a'), false},
      {"https://c.example/" + std::string(kMaxWebLinkLength - 18, 'a'), true},
  };
  for (const auto& [url, passes] : cases) {
    SCOPED_TRACE(printableLink(url));
    // An empty problem text means that the link passes.
    EXPECT_EQ(webLinkProblem(url).empty(), passes) << webLinkProblem(url);
  }
}

TEST(WebLinkCheckTest, LinksAreSortedByWhereTheyCanGo) {
  // The scheme is compared without regard to case and as a whole, so httpx is not taken for http.
  EXPECT_EQ(linkKindOf("https://x.example"), LinkKind::Web);
  EXPECT_EQ(linkKindOf("Http://x.example"), LinkKind::Web);
  EXPECT_EQ(linkKindOf("market://details?id=com.x"), LinkKind::Store);
  EXPECT_EQ(linkKindOf("mailto:a@b.example"), LinkKind::Unsupported);
  EXPECT_EQ(linkKindOf("httpx://x.example"), LinkKind::Unsupported);
}

TEST(WebLinkCheckTest, LoggedLinksCannotForgeLines) {
  // The backslash is escaped as well as the newline; otherwise a link containing the characters of
  // an escape would look the same in the log as one with a real control character.
  EXPECT_EQ(printableLink("https://x.example/\nERROR: fake\\"),
            "https://x.example/\\x0AERROR: fake\\x5C");
  // The text is cut at 200 characters, and the dots come on top of that.
  EXPECT_EQ(printableLink(std::string(300, 'a')), std::string(200, 'a') + "...");
}

TEST_F(LinkOpenerTest, HostileLinksReachTheOpenerByteForByteAsOneArgument) {
  const std::string m = marker.string();
  // None of these contains a space, which the link check would refuse. A shell would expand ${IFS}
  // to blanks and so run touch on the marker, which is how a link handed to a shell would show.
  const std::vector<std::string> links{
      "https://x.example/$(touch${IFS}" + m + ")",
      "https://x.example/`touch${IFS}" + m + "`",
      "https://x.example/;touch${IFS}" + m,
      "https://x.example/'\"$(touch${IFS}" + m + ")\"'",
      "https://x.example/a&&touch${IFS}" + m + "||true|cat",
      "https://x.example/>" + m,
  };
  // A descriptor opened this way survives exec, so the script would see it unless the opener
  // closes it in the child.
  const int held = ::open(recorder.c_str(), O_RDONLY);  // without close-on-exec
  ASSERT_GE(held, 0);
  // Set before the first open, because the script learns the number to look for from its
  // environment.
  setenv("HELD_FD", std::to_string(held).c_str(), 1);
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    forgetRecording();
    const LinkOpener::Result result = opener.open(link);
    ASSERT_TRUE(result.started) << result.problem;
    ASSERT_TRUE(waitForRecorder());
    EXPECT_EQ(recordedArguments(), std::vector<std::string>{link});
    EXPECT_FALSE(std::filesystem::exists(marker)) << "a shell ran part of the link";
  }
  // Each run overwrites these two files, so they describe the child of the last link.
  EXPECT_EQ(readFile(folder.path() / "streams"), "/dev/null\n/dev/null\n/dev/null\n");
  // Without HELD_FD the script would test the fd directory itself, which exists, and write yes; a
  // no therefore also shows that the number arrived.
  EXPECT_EQ(readFile(folder.path() / "inherited"), "no\n") << "the child got the game's file";
  ::close(held);
  unsetenv("HELD_FD");
}

TEST_F(LinkOpenerTest, RefusedLinksStartNothing) {
  const std::string m = marker.string();
  const std::vector<std::string> links{
      "https://x.example/\ntouch " + m,
      "https://x.example/ ; touch " + m,
      "-https://x.example",
      "--help",
      "file://" + m,
      "$(touch " + m + ")",
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(printableLink(link));
    const LinkOpener::Result result = opener.open(link);
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.problem.empty());
  }
  EXPECT_EQ(opener.reapFinished(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "argv"));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LinkOpenerTest, AMissingProgramIsReportedNotThrown) {
  // The link itself is fine, so only the start can fail, and open has to report that in its
  // result.
  opener.setProgram((folder.path() / "no-such-opener").string());
  const LinkOpener::Result result = opener.open("https://x.example");
  EXPECT_FALSE(result.started);
  EXPECT_NE(result.problem.find("could not start"), std::string::npos) << result.problem;
}

TEST_F(LinkOpenerTest, FollowingALinkSendsEachKindToItsPlace) {
  struct Case {
    const char* url;
    bool followed;
    bool browser;
    bool store;
    const char* lineStart;
  };
  const Case cases[] = {
      {"https://x.example/page", true, true, false, "Link opened in the browser: "},
      {"https://x.example/a b", false, false, false, "Link not opened: "},
      {"market://details?id=com.x", true, false, true, "Store page opened: "},
      {"market://nonsense", false, false, true, "Store link not understood: "},
      {"intent://scan#Intent;end", false, false, false, "Link not opened: only web and store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The browser row leaves an argv behind, which would make the later rows look as if the
    // recorder had run.
    forgetRecording();
    bool storeAsked = false;
    // The stub understands one store link only. Noting the call separately from the answer tells a
    // store link that was asked about and turned down from a link that never got to the store.
    const LinkOutcome outcome = followLink(c.url, opener, [&](std::string_view link) {
      storeAsked = true;
      return link == "market://details?id=com.x";
    });
    EXPECT_EQ(outcome.followed, c.followed);
    EXPECT_TRUE(outcome.logLine.starts_with(c.lineStart)) << outcome.logLine;
    EXPECT_EQ(storeAsked, c.store);
    EXPECT_EQ(recorderRan(c.browser), c.browser);
  }
}

}  // namespace
}  // namespace cc
