/*
 * Checks where the save file goes and that its folder gets made. The rule itself is tested through
 * storePathFor, which takes both environment values as arguments, while defaultStorePath reads the
 * real environment. ScopedEnv changes that process-wide state for one scope and restores it
 * afterwards.
 */
#include "platform/store/StorePath.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

// An empty string stands for an unset variable in this table.
const PathCase kPathCases[] = {
    {"XDG_DATA_HOME wins", "/data", "/home/ada",
     "/data/CoasterConductor/Coaster Conductor/save.db"},
    {"unset XDG_DATA_HOME falls back to HOME", "", "/home/ada",
     "/home/ada/.local/share/CoasterConductor/Coaster Conductor/save.db"},
    {"relative XDG_DATA_HOME is ignored", "data", "/home/ada",
     "/home/ada/.local/share/CoasterConductor/Coaster Conductor/save.db"},
    {"nowhere to save", "", "", ""},
};

TEST(StorePathTest, ChoosesTheLocationFromTheEnvironment) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(storePathFor(c.xdgDataHome, c.home), fs::path(c.expected));
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Kept as a pointer, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StorePathTest, DefaultPathCreatesTheGameFolder) {
  test::TempDir dir;
  // Declared after dir, so the variable is restored before the folder is removed.
  const ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "share").string());
  test::LogLines log;
  const fs::path path = defaultStorePath(log.logger());
  EXPECT_EQ(path, dir.path() / "share" / "CoasterConductor" / "Coaster Conductor" / "save.db");
  EXPECT_TRUE(fs::is_directory(path.parent_path()));
  EXPECT_TRUE(log.lines.empty());
}

TEST(StorePathTest, NoHomeGivesAnEmptyPathAndAnErrorLine) {
  // Both variables must go, since either could supply a location.
  const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  const ScopedEnv home("HOME", std::nullopt);
  test::LogLines log;
  EXPECT_TRUE(defaultStorePath(log.logger()).empty());
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace cc
