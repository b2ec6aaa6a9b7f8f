/*
 * Checks the small text file that keeps a player's consent, best scores and unlocked achievements
 * next to the save. The cases go from the file's path, through formatting and strict parsing of
 * its text, to an account object that loads a file when built and writes it again on a change.
 * Without a path the same object works in memory alone.
 */
#include "platform/social/ServicesAccount.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/services/TemporaryFolder.h"

namespace cc {
namespace {

// The last extension is swapped for the account's own, and a name without one just gains it. An
// empty path must stay empty, or a run without a save would still get an account file.
TEST(ServicesAccountTest, LivesBesideTheSaveUnderItsOwnName) {
  EXPECT_EQ(ServicesAccount::pathBeside("/home/p/.local/share/coaster-conductor/save.db"),
            "/home/p/.local/share/coaster-conductor/save.services.txt");
  EXPECT_EQ(ServicesAccount::pathBeside("/tmp/run/save"), "/tmp/run/save.services.txt");
  EXPECT_TRUE(ServicesAccount::pathBeside("").empty()) << "no save file, no account file";
}

TEST(ServicesAccountTest, ReadsBackWhatItWrites) {
  ServicesAccount::Data data;
  data.consented = true;
  // The negative score shows that the sign survives the round trip.
  data.bestScores = {{"CgkIlbHigh0000001", 2100}, {"CgkIlbOther000002", -5}};
  data.unlocked = {"CgkIachStarry0001", "CgkIachSuper00005"};
  const std::string text = ServicesAccount::format(data);
  EXPECT_EQ(text,
            "coaster-conductor services account 1\nconsented yes\n"
            "best CgkIlbHigh0000001 2100\nbest CgkIlbOther000002 -5\n"
            "unlocked CgkIachStarry0001\nunlocked CgkIachSuper00005\n");
  EXPECT_EQ(ServicesAccount::parse(text), data);
}

TEST(ServicesAccountTest, AnythingButAWholeAccountIsDamaged) {
  const std::string header = "coaster-conductor services account 1\n";
  // Each entry breaks one rule, so a failure names the check that was lost. The large score has 20
  // digits, more than 64 bits can hold, and must be refused, not wrapped or cut off.
  const std::vector<std::pair<const char*, std::string>> damaged{
      {"empty", ""},
      {"other header", "coaster-conductor services account 2\nconsented yes\n"},
      {"no final newline", header + "consented yes"},
      {"unknown line", header + "consented yes\nadmin yes\n"},
      {"blank line", header + "\nconsented yes\n"},
      {"windows line ends", "coaster-conductor services account 1\r\nconsented yes\r\n"},
      {"score not a number", header + "best CgkIlb 12x\n"},
      {"score too large", header + "best CgkIlb 99999999999999999999\n"},
      {"identifier with a space", header + "unlocked Cgk Iach\n"},
      {"identifier with a slash", header + "unlocked ../../etc\n"},
      {"double space", header + "consented  yes\n"},
  };
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ServicesAccount::parse(text));
  }
  EXPECT_TRUE(ServicesAccount::parse(header)) << "a header alone: an account that never agreed";
}

TEST(ServicesAccountTest, ADamagedFileIsReplacedAtTheNextChange) {
  TemporaryFolder folder;
  const std::filesystem::path path = folder.path() / "save.services.txt";
  // The temporary stream is closed at the end of this statement, so the garbage is on disk before
  // the account reads it.
  std::ofstream(path) << "garbage";
  std::vector<std::string> errors;
  ServicesAccount account(path, [&](const std::string& line) { errors.push_back(line); });
  EXPECT_FALSE(account.data().consented);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("is damaged"), std::string::npos);

  account.unlock("CgkIachStarry0001");
  EXPECT_TRUE(account.offerScore("CgkIlbHigh0000001", 10));
  EXPECT_FALSE(account.offerScore("CgkIlbHigh0000001", 9)) << "only a better score is kept";
  // Read while the first account still exists: its changes must reach the file when they are made,
  // not when it is destroyed.
  ServicesAccount reread(path, {});
  EXPECT_EQ(reread.data().unlocked.size(), 1u);
  EXPECT_EQ(reread.data().bestScores.at("CgkIlbHigh0000001"), 10);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".new")) << "written aside, moved over";
  // Still the one error from loading: replacing the damaged file reports nothing more.
  EXPECT_EQ(errors.size(), 1u);
}

TEST(ServicesAccountTest, WithoutAPathTheAccountLivesInMemory) {
  ServicesAccount account;
  account.setConsented(true);
  EXPECT_TRUE(account.data().consented);
}

}  // namespace
}  // namespace cc
