// A player can lose the game at any instant (crash, task killer, pulled battery on a
// handheld). A child process saves as fast as it can and is killed at seeded moments; every
// value it reported as saved must be there afterwards, and the file must always open.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/CaseName.h"
#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

using test::LogLines;
using test::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kKillRounds = 5;
constexpr int kMinRunMs = 15;
constexpr int kMaxRunMs = 60;
constexpr auto kStartupLimit = std::chrono::seconds(5);

std::string parityKey(int32_t value) {
  return value % 2 == 0 ? "even" : "odd";
}

// The child: continues the counter from whatever the file holds and reports each value on
// the pipe only after all of that step's sets have returned.
[[noreturn]] void runSaver(const std::filesystem::path& file, SqliteStore::Durability durability,
                           int reportFd) {
  SqliteStore store(file, {}, durability);
  if (!store.isPersistent()) _exit(2);
  for (int32_t next = store.getInt("counter") + 1;; ++next) {
    store.setInt("counter", next);
    store.setString("lap", "lap-" + std::to_string(next));
    store.setString(parityKey(next), std::to_string(next));
    if (write(reportFd, &next, sizeof next) != static_cast<ssize_t>(sizeof next)) _exit(3);
  }
}

// The parent's end of the report pipe. Reports are whole int32 values; a read may still
// split one, so leftovers wait for the rest.
class ReportReader {
 public:
  enum class Outcome { Data, Timeout, Closed };

  explicit ReportReader(int fd) : fd_(fd) {}

  Outcome readFor(std::chrono::milliseconds timeout) {
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(std::max<int64_t>(timeout.count(), 0))) <= 0) {
      return Outcome::Timeout;
    }
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return Outcome::Closed;
    partial_.append(buffer, static_cast<size_t>(got));
    const size_t whole = partial_.size() / sizeof latest_ * sizeof latest_;
    if (whole > 0) std::memcpy(&latest_, partial_.data() + whole - sizeof latest_, sizeof latest_);
    partial_.erase(0, whole);
    return Outcome::Data;
  }

  void readUntil(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (readFor(left) == Outcome::Closed) return;
    }
  }

  int32_t latest() const { return latest_; }

 private:
  int fd_;
  int32_t latest_ = 0;
  std::string partial_;
};

struct Round {
  int32_t lastReported = 0;
  bool childKilled = false;
};

Round killSaverAfter(const std::filesystem::path& file, SqliteStore::Durability durability,
                     int runMs) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    close(fds[0]);
    runSaver(file, durability, fds[1]);
  }
  close(fds[1]);
  ReportReader reports(fds[0]);
  // Start the clock only once saving is under way, so each round really interrupts writes.
  while (reports.latest() == 0 && reports.readFor(kStartupLimit) == ReportReader::Outcome::Data) {
  }
  reports.readUntil(Clock::now() + std::chrono::milliseconds(runMs));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (reports.readFor(kStartupLimit) == ReportReader::Outcome::Data) {
  }
  close(fds[0]);
  return {reports.latest(), WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
}

// -1 when text is not prefix followed by a number.
int32_t numberAfter(const std::string& text, std::string_view prefix) {
  if (text.rfind(prefix, 0) != 0) return -1;
  int32_t value = -1;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data() + prefix.size(), end, value);
  return error == std::errc() && rest == end ? value : -1;
}

struct Setting {
  const char* name;
  SqliteStore::Durability durability;
};

void PrintTo(const Setting& setting, std::ostream* out) {
  *out << setting.name;
}

class DurabilityTest : public ::testing::TestWithParam<Setting> {};

TEST_P(DurabilityTest, EveryReportedSaveSurvivesSigkill) {
  TempDir dir;
  const auto file = dir / "save.db";
  Random random(20241222);
  for (int round = 0; round < kKillRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Round result =
        killSaverAfter(file, GetParam().durability, random.range(kMinRunMs, kMaxRunMs + 1));
    ASSERT_TRUE(result.childKilled) << "the saver died on its own";
    ASSERT_GT(result.lastReported, 0);
    const int32_t reported = result.lastReported;

    LogLines log;
    SqliteStore store(file, log.logger());
    ASSERT_TRUE(store.isPersistent());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const int32_t counter = store.getInt("counter");
    EXPECT_GE(counter, reported);
    EXPECT_LE(counter, reported + 1) << "the file is not the one the child wrote";
    EXPECT_GE(numberAfter(store.getString("lap"), "lap-"), reported);
    EXPECT_GE(numberAfter(store.getString(parityKey(reported)), ""), reported);
    if (reported > 1) {
      EXPECT_GE(numberAfter(store.getString(parityKey(reported - 1)), ""), reported - 1);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "save.db.corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(BothSettings, DurabilityTest,
                         ::testing::Values(Setting{"PowerLoss", SqliteStore::Durability::PowerLoss},
                                           Setting{"ProcessKill",
                                                   SqliteStore::Durability::ProcessKill}),
                         test::CaseName());

}  // namespace
}  // namespace cc
