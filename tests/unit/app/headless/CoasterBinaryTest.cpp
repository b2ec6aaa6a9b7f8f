// The real `coaster` binary: exit statuses, what it prints, and the store it
// uses, as CI and a person at the terminal see them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/services/TemporaryFolder.h"

namespace cc {
namespace {

// What one run left behind. A status of -1 means that the run could not be started or did not exit
// normally; the binary's own statuses tested here are 0, 1 and 2.
struct BinaryRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Makes one shell word of any text. Inside single quotes only the single quote itself is special,
// so each one closes the quotes, adds an escaped quote and opens them again: it's becomes
// 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string quotedText = "'";
  for (const char c : text) quotedText += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quotedText + "'";
}

// Runs the binary through the shell and collects what it prints. Both parameters go into the
// command as they are, so that the shell can split them into words; callers quote paths
// themselves. The environment text stands before the program name, as in TMPDIR='/x', and so holds
// for this run alone.
BinaryRun runCoaster(const std::string& arguments, const std::string& environment = "") {
  // These runs play the engine's demonstration scenes, which the fixture
  // scripts are written for.
  const std::string command =
      environment + " " + shellQuoted(COASTER_BINARY) + " --demo " + arguments + " 2>&1";
  BinaryRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  // Reads to the end of the output before pclose, since closing the pipe early would lose the rest
  // and could stop the program with a broken pipe. Appending by count handles short reads, as the
  // buffer has no terminating zero to rely on.
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // The exit status has a meaning only after a normal exit, so that is asked first.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The path comes back unquoted because the tests also expect it at the start of the binary's
// messages; scriptArguments adds the quotes for the shell.
std::string fixture(const char* name) {
  return std::string(COASTER_TEST_DATA) + "/runner/" + name;
}

std::string scriptArguments(const char* name) {
  return "--headless --script " + shellQuoted(fixture(name));
}

TEST(CoasterBinary, PassingScriptExitsZeroPrintingOnlyTheSummaryAndLeavesNoStoreBehind) {
  TemporaryFolder temporary;
  ASSERT_FALSE(temporary.path().empty()) << temporary.error();
  // The temporary folder is the test's own and starts empty, so a store that the run failed to
  // remove would show up in it.
  const BinaryRun run = runCoaster(scriptArguments("passing.scn"),
                                   "TMPDIR=" + shellQuoted(temporary.path().string()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "5 passed, 0 failed\n");
  EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// Status 1 means that the script was played and an expectation failed; status 2, in the tests
// below, means that nothing could be played.
TEST(CoasterBinary, FailingExpectationExitsOneWithItsFileAndLine) {
  const BinaryRun run = runCoaster(scriptArguments("failing.scn"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, fixture("failing.scn") +
                            ":4: expect field DemoMenu.countdownFrom 60: saw 3\n"
                            "1 passed, 1 failed\n");
}

TEST(CoasterBinary, BadScriptExitsTwoAndPlaysNothing) {
  const BinaryRun run = runCoaster(scriptArguments("bad_syntax.scn"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, fixture("bad_syntax.scn") +
                            ":2: unknown command 'jump'\n"
                            "1 bad line in the script; nothing was played\n");
}

// A folder would otherwise read as an empty script that passes with nothing checked.
TEST(CoasterBinary, ScriptThatIsAFolderExitsTwoAndPlaysNothing) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  const BinaryRun run = runCoaster("--headless --script " + shellQuoted(folder.path().string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output,
            "coaster: --script needs a scenario file; " + folder.path().string() + " is not one\n");
}

TEST(CoasterBinary, StoreOptionKeepsTheSaveBetweenRunsAndNoStoreMeansAFreshOne) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  // The first two runs share this file, so the second can find the coins only if the first saved
  // them.
  const std::string store = " --store " + shellQuoted((folder.path() / "save.db").string());
  EXPECT_EQ(runCoaster(scriptArguments("store_write.scn") + store).status, 0);
  EXPECT_EQ(runCoaster(scriptArguments("store_read.scn") + store).status, 0);

  // The same reading script without --store must fail, which proves that its success above came
  // from the file and not from a value the game starts with.
  const BinaryRun fresh = runCoaster(scriptArguments("store_read.scn"));
  EXPECT_EQ(fresh.status, 1);
  EXPECT_NE(fresh.output.find(":2: expect store coins 250: saw absent\n"), std::string::npos)
      << fresh.output;
}

// An unusable store doesn't fail the run: the script still plays and exits 0. The warning appears
// without --verbose, ahead of the other output.
TEST(CoasterBinary, QuietRunStillSaysWhenTheStoreCantBeUsed) {
  const BinaryRun run =
      runCoaster(scriptArguments("store_write.scn") + " --store /no/such/folder/save.db");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.output.starts_with("coaster: store: ")) << run.output;
  EXPECT_NE(run.output.find("/no/such/folder/save.db"), std::string::npos) << run.output;
}

TEST(CoasterBinary, SameScriptGivesTheSameOutputByteForByte) {
  const BinaryRun first = runCoaster(scriptArguments("dumps.scn"));
  const BinaryRun second = runCoaster(scriptArguments("dumps.scn"));
  EXPECT_EQ(first.status, 0);
  // Two empty outputs would be equal as well, so the test first makes sure that the script printed
  // something of its own.
  EXPECT_NE(first.output.find("Pad tapped 1"), std::string::npos) << first.output;
  EXPECT_EQ(first.output, second.output);
}

TEST(CoasterBinary, VerboseEchoesCommandsAndTheGameLog) {
  const BinaryRun run = runCoaster(scriptArguments("passing.scn") + " --verbose");
  EXPECT_EQ(run.status, 0);
  // The echoed command and the game's log line must follow each other directly, which fixes their
  // order too.
  EXPECT_NE(run.output.find("> " + fixture("passing.scn") + ":2: launch\nSplash awake\n"),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(run.output.ends_with("\n5 passed, 0 failed\n")) << run.output;
}

TEST(CoasterBinary, HeadlessWithoutScriptPlaysTheDemonstration) {
  const BinaryRun run = runCoaster("--headless");
  EXPECT_EQ(run.status, 0);
  for (const char* line : {"Coaster Conductor\n", "Welcome aboard\n", "Countdown 3\n", "Go!\n"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;
  }
}

TEST(CoasterBinary, CommandLineTroubleExitsTwoWithUsage) {
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  for (const Case& c : {
           Case{"--help", 0, "Usage: coaster"},
           Case{"--bogus", 2, "coaster: unknown option '--bogus'\n\nUsage: coaster"},
           // The window mode, with no display to show it on.
           Case{"", 2, "run with --headless"},
           Case{"--headless --script /no/such/file.scn", 2,
                "coaster: can't read the script /no/such/file.scn"},
       }) {
    // Both display variables are emptied, so the run without arguments finds no display even when
    // the tests are started from a desktop.
    const BinaryRun run = runCoaster(c.arguments, "DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ":\n" << run.output;
  }
}

}  // namespace
}  // namespace cc
