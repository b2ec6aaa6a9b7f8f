// The whole campaign killed at random moments, as a player's phone kills the game: after
// every kill the save must be whole and agree with itself. In a campaign from a fresh
// install every coin comes from a completed level or goes to a coaster, so the coins, the
// score, the unlocked levels and the owned coasters must fit one point of the campaign:
// no coins credited without their unlock, no coaster owned without its price paid.
//   COASTER_KILLS=300 build/release/tests/unit_store --gtest_filter='CampaignKill*'
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/store/SqliteStore.h"
#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

using test::LogLines;
using test::TempDir;
using Clock = std::chrono::steady_clock;

namespace fs = std::filesystem;

constexpr int kDefaultKills = 10;
// Kills come within this much of a campaign's start at most: under the sanitizers a whole
// campaign runs for a minute, and its first levels and purchase already hold every kind of
// grouped save.
constexpr double kLatestKillSeconds = 8.0;
constexpr int kCoasters = 6;

int killsWanted() {
  const char* text = std::getenv("COASTER_KILLS");
  const int kills = text ? std::atoi(text) : kDefaultKills;
  return kills > 0 ? kills : kDefaultKills;
}

std::vector<std::string> campaignArguments(const fs::path& save) {
  return {COASTER_BINARY, "--headless", "--autoplay", "--store", save.string()};
}

pid_t startCampaign(const fs::path& save, bool quiet) {
  const std::vector<std::string> arguments = campaignArguments(save);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (quiet) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// What one uninterrupted campaign earns and spends, in the order it happens.
struct Campaign {
  std::vector<int> levelMoney;  // [level - 1]
  std::vector<int> levelScore;
  std::vector<int> coasterPrices;  // in the order bought
  // The welcome gift, claimed on the first launch before any level is played.
  int gift = 0;
  double seconds = 0.0;
};

Campaign playWholeCampaign(const fs::path& save) {
  Campaign campaign;
  const std::string command =
      "'" + std::string(COASTER_BINARY) + "' --headless --autoplay --store '" + save.string() + "'";
  const auto began = Clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return campaign;
  std::string output;
  std::array<char, 4096> buffer{};
  size_t got = 0;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  pclose(pipe);
  campaign.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  const std::regex completed(R"(level (\d+) completed .*coins \+(\d+), score \+(\d+))");
  const std::regex bought(R"(garage: bought .* for (\d+) coins)");
  const std::regex rewards(R"(Coins: earned \d+, rewards (\d+))");
  std::smatch match;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, completed)) {
      campaign.levelMoney.push_back(std::stoi(match[2]));
      campaign.levelScore.push_back(std::stoi(match[3]));
    } else if (std::regex_search(line, match, bought)) {
      campaign.coasterPrices.push_back(std::stoi(match[1]));
    } else if (std::regex_search(line, match, rewards)) {
      campaign.gift = std::stoi(match[1]);
    }
  }
  return campaign;
}

// Empty when the save fits a point of the campaign; otherwise what doesn't fit.
std::string checkSave(const fs::path& save, const Campaign& campaign) {
  LogLines log;
  SqliteStore store(save, log.logger());
  if (!log.lines.empty()) return "the save didn't open cleanly: " + log.lines.front();
  const int unlocked = store.getInt("unlockLevels");
  const int completed = std::max(0, unlocked - 1);
  if (completed > static_cast<int>(campaign.levelScore.size())) return "unlocked past the campaign";
  int score = 0;
  int money = 0;
  for (int level = 0; level < completed; ++level) {
    score += campaign.levelScore[level];
    money += campaign.levelMoney[level];
  }
  // The driver buys the coasters in the garage's order, 2 to 6.
  int owned = 0;
  while (owned + 2 <= kCoasters &&
         store.getString("coaster" + std::to_string(owned + 2)) == "unlock")
    ++owned;
  for (int coaster = owned + 3; coaster <= kCoasters; ++coaster) {
    if (store.getString("coaster" + std::to_string(coaster)) == "unlock") {
      return "coaster " + std::to_string(coaster) + " owned out of order";
    }
  }
  if (owned > static_cast<int>(campaign.coasterPrices.size())) return "more coasters than bought";
  for (int i = 0; i < owned; ++i) money -= campaign.coasterPrices[i];
  const int savedScore = store.getInt("totalScore");
  const int savedMoney = store.getInt("totalMoney");
  // The welcome gift is claimed on the first launch before any level: once a
  // level is done it was paid; before that, a kill on the gift page may have
  // left it unpaid for good.
  const bool giftPaid = savedMoney == money + campaign.gift;
  const bool giftLostOnItsPage = completed == 0 && savedMoney == money;
  money += campaign.gift;
  if (savedScore != score || !(giftPaid || giftLostOnItsPage)) {
    return "half-written: unlockLevels " + std::to_string(unlocked) + ", " + std::to_string(owned) +
           " coasters bought, totalScore " + std::to_string(savedScore) + " (expected " +
           std::to_string(score) + "), totalMoney " + std::to_string(savedMoney) + " (expected " +
           std::to_string(money) + ")";
  }
  return {};
}

TEST(CampaignKillTest, EveryKillLeavesASaveThatAgreesWithItself) {
  TempDir dir;
  const Campaign campaign = playWholeCampaign(dir / "whole.db");
  ASSERT_GE(campaign.levelScore.size(), 14u) << "the campaign didn't play through";
  ASSERT_FALSE(campaign.coasterPrices.empty());
  ASSERT_EQ(checkSave(dir / "whole.db", campaign), "");

  const int kills = killsWanted();
  Random random(1);
  int halfWritten = 0;
  int maxLevelReached = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const fs::path save = dir / ("killed-" + std::to_string(kill) + ".db");
    const double at =
        random.range(0.02f, static_cast<float>(std::min(campaign.seconds, kLatestKillSeconds)));
    const pid_t game = startCampaign(save, true);
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::duration<double>(at));
    ::kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    const std::string problem = checkSave(save, campaign);
    if (!problem.empty()) {
      ++halfWritten;
      ADD_FAILURE() << "kill " << kill << " after " << at << " s: " << problem;
    }
    {
      SqliteStore store(save, {});
      maxLevelReached = std::max(maxLevelReached, store.getInt("unlockLevels"));
    }
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
      std::error_code ignored;
      fs::remove(save.string() + suffix, ignored);
    }
  }
  std::cout << "[ KILLS    ] " << kills << " kills over a " << campaign.seconds
            << " s campaign, up to level " << maxLevelReached << ": " << halfWritten
            << " half-written\n";
}

}  // namespace
}  // namespace cc
