// One save, one running game: a second copy started on the same save is told so and plays
// on a copy, whoever of the two got there first, and a killed game never leaves the save
// locked.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/SqliteStore.h"
#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

using test::LogLines;
using test::TempDir;

namespace fs = std::filesystem;

enum ChildVerdict : char { kSaving = 's', kInUse = 'u', kOther = 'o' };

// A game started on the save at the go signal: it opens the store, reports how that went,
// and keeps the store open until told to quit.
struct Player {
  pid_t pid = -1;
  int verdictFd = -1;
  int quitFd = -1;
};

Player startPlayer(const fs::path& save, int goFd) {
  int verdict[2];
  int quit[2];
  if (pipe(verdict) != 0 || pipe(quit) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(verdict[0]);
    close(quit[1]);
    char go = 0;
    if (read(goFd, &go, 1) != 1) _exit(2);
    char result = kOther;
    {
      SqliteStore store(save, {});
      const SaveStatus status = store.saveStatus();
      if (status.saving && store.isPersistent()) {
        store.setInt("totalMoney", 1);
        result = store.getInt("totalMoney") == 1 ? kSaving : kOther;
      } else if (status.inUseElsewhere) {
        result = kInUse;
      }
      if (write(verdict[1], &result, 1) != 1) _exit(3);
      char done = 0;
      if (read(quit[0], &done, 1) < 0) _exit(4);
    }
    _exit(0);
  }
  close(verdict[1]);
  close(quit[0]);
  return {pid, verdict[0], quit[1]};
}

TEST(SaveLockTest, OfTwoGamesStartedTogetherOnANewSaveExactlyOneSaves) {
  constexpr int kRounds = 20;
  constexpr int kPlayers = 2;
  TempDir dir;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path save = dir / ("save-" + std::to_string(round) + ".db");
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) players.push_back(startPlayer(save, go[0]));
    const std::array<char, kPlayers> signal{'g', 'g'};
    ASSERT_EQ(write(go[1], signal.data(), signal.size()), static_cast<ssize_t>(signal.size()));
    std::string verdicts;
    for (Player& player : players) {
      char verdict = kOther;
      EXPECT_EQ(read(player.verdictFd, &verdict, 1), 1);
      verdicts += verdict;
    }
    // Every child holds a copy of the others' quit pipes: all must close before any ends.
    for (Player& player : players) close(player.quitFd);
    for (Player& player : players) {
      int status = 0;
      waitpid(player.pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      close(player.verdictFd);
    }
    close(go[0]);
    close(go[1]);
    EXPECT_TRUE(verdicts == "su" || verdicts == "us") << verdicts;
  }
}

TEST(SaveLockTest, TheSecondGameIsToldAndPlaysOnACopy) {
  TempDir dir;
  LogLines log;
  SqliteStore first(dir / "save.db", {});
  first.setInt("totalMoney", 70);
  SqliteStore second(dir / "save.db", log.logger());
  EXPECT_FALSE(second.isPersistent());
  EXPECT_TRUE(second.saveStatus().inUseElsewhere);
  EXPECT_FALSE(second.saveStatus().saving);
  EXPECT_EQ(second.getInt("totalMoney"), 70);
  second.setInt("totalMoney", 5);
  EXPECT_EQ(first.getInt("totalMoney"), 70) << "the second game wrote to the save";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("in use by another running copy of the game"), std::string::npos)
      << log.lines[0];
}

TEST(SaveLockTest, AKilledGameLeavesTheSaveFree) {
  TempDir dir;
  const fs::path save = dir / "save.db";
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  Player player = startPlayer(save, go[0]);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  char verdict = kOther;
  ASSERT_EQ(read(player.verdictFd, &verdict, 1), 1);
  ASSERT_EQ(verdict, kSaving);
  {
    SqliteStore meanwhile(save, {});
    EXPECT_TRUE(meanwhile.saveStatus().inUseElsewhere);
  }
  kill(player.pid, SIGKILL);
  waitpid(player.pid, nullptr, 0);
  for (int fd : {player.verdictFd, player.quitFd, go[0], go[1]}) close(fd);

  SqliteStore after(save, {});
  EXPECT_TRUE(after.isPersistent());
  EXPECT_EQ(after.getInt("totalMoney"), 1);
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Headless there is nobody to ask: the second run says why and stops with its own status.
TEST(SaveLockTest, AHeadlessRunOnASaveInUseStopsWithAnError) {
  TempDir dir;
  const fs::path save = dir / "save.db";
  SqliteStore first(save, {});
  const std::string command =
      shellQuoted(COASTER_BINARY) + " --headless --store " + shellQuoted(save.string()) + " 2>&1";
  for (const char* mode : {"", " --autoplay --level 1"}) {
    SCOPED_TRACE(mode);
    FILE* pipe = popen((command + mode).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      output.append(buffer.data(), got);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << output;
    EXPECT_NE(output.find("in use by another running copy of the game"), std::string::npos)
        << output;
  }
}

}  // namespace
}  // namespace cc
