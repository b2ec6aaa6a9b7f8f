// The typed rules every store follows, checked on both the in-memory and the SQLite store so
// game-logic tests on MemoryStore see what the shipped game sees.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/CaseName.h"
#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

using test::LogLines;
using test::TempDir;

struct StoreKind {
  const char* name;
  // Builds a store for the given file and log. The memory kind ignores both arguments.
  std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&, LogLines&)> make;
};

// Gtest finds this overload by the parameter's type and prints the name instead of the object's
// raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

const StoreKind kStoreKinds[] = {
    {"Memory",
     [](const std::filesystem::path&, LogLines&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite", [](const std::filesystem::path& file,
                  LogLines& log) { return std::make_unique<SqliteStore>(file, log.logger()); }},
};

// No case writes -77 or "fallback", so seeing one of them proves that the getter fell back to its
// default.
constexpr int32_t kIntDefault = -77;
constexpr const char* kStringDefault = "fallback";

// After `writes`, the store must answer for `key` exactly as below; nullopt means the
// getter returns its default.
struct TypedCase {
  // A key holds one type at a time. With a value stored, hasKey is true, one getter returns it and
  // the getter of the other type returns its default.
  const char* name;
  std::function<void(KeyValueStore&)> writes;
  std::string key;
  bool hasKey;
  std::optional<int32_t> intValue;
  std::optional<std::string> stringValue;
};

// The length is given because a constructor taking just the literal would stop at the NUL and make
// "lap". Seven counts three letters, the NUL and three more. It must stay above kTypedCases, which
// copies it while the globals are initialised in order.
const std::string kNulKey("lap\0two", 7);

const TypedCase kTypedCases[] = {
    {"absent key", [](KeyValueStore&) {}, "coins", false, std::nullopt, std::nullopt},
    {"int", [](KeyValueStore& s) { s.setInt("coins", 120); }, "coins", true, 120, std::nullopt},
    {"string", [](KeyValueStore& s) { s.setString("name", "Ada"); }, "name", true, std::nullopt,
     "Ada"},
    {"int overwritten by int",
     [](KeyValueStore& s) {
       s.setInt("coins", 1);
       s.setInt("coins", 2);
     },
     "coins", true, 2, std::nullopt},
    {"string replaces int",
     [](KeyValueStore& s) {
       // For this case hasKey is true, getInt gives -77 because the int is gone, and getString
       // gives "five".
       s.setInt("slot", 5);
       s.setString("slot", "five");
     },
     "slot", true, std::nullopt, "five"},
    {"int replaces string",
     [](KeyValueStore& s) {
       s.setString("slot", "five");
       s.setInt("slot", 5);
     },
     "slot", true, 5, std::nullopt},
    {"keys are case-sensitive", [](KeyValueStore& s) { s.setInt("Coins", 9); }, "coins", false,
     std::nullopt, std::nullopt},
    {"int minimum", [](KeyValueStore& s) { s.setInt("low", std::numeric_limits<int32_t>::min()); },
     "low", true, std::numeric_limits<int32_t>::min(), std::nullopt},
    {"int maximum", [](KeyValueStore& s) { s.setInt("high", std::numeric_limits<int32_t>::max()); },
     "high", true, std::numeric_limits<int32_t>::max(), std::nullopt},
    {"empty key", [](KeyValueStore& s) { s.setInt("", 3); }, "", true, 3, std::nullopt},
    // A default-constructed string_view has no data pointer; it must still be "", not NULL.
    {"empty string value", [](KeyValueStore& s) { s.setString("motto", std::string_view()); },
     "motto", true, std::nullopt, ""},
    {"key that looks like SQL", [](KeyValueStore& s) { s.setInt("x'); DROP TABLE entries;--", 4); },
     "x'); DROP TABLE entries;--", true, 4, std::nullopt},
    {"unicode key and value",
     [](KeyValueStore& s) { s.setString("pilote\xC3\xA9", "\xF0\x9F\x8E\xA2"); }, "pilote\xC3\xA9",
     true, std::nullopt, "\xF0\x9F\x8E\xA2"},
    {"key with a NUL byte is its own key",
     [](KeyValueStore& s) {
       s.setInt("lap", 1);
       s.setInt(kNulKey, 2);
     },
     kNulKey, true, 2, std::nullopt},
    // A hand-edited save must not lock every level away.
    {"unlocked levels below zero read as level 1",
     [](KeyValueStore& s) { s.setInt("unlockLevels", -5); }, "unlockLevels", true, 1, std::nullopt},
    {"long string value", [](KeyValueStore& s) { s.setString("ghost", std::string(100000, 'g')); },
     "ghost", true, std::nullopt, std::string(100000, 'g')},
};

class StoreSemanticsTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Different file names give independent stores within one test. A store must not outlive the
  // fixture, because its logger writes to log_.
  std::unique_ptr<KeyValueStore> makeStore(const std::string& fileName) {
    return GetParam().make(dir_ / fileName, log_);
  }

  TempDir dir_;
  LogLines log_;
};

TEST_P(StoreSemanticsTest, TypedReadsFollowTheLastWrite) {
  int caseNumber = 0;
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own file, case-0.db, case-1.db and so on, so keys left by one case can't
    // satisfy another.
    auto store = makeStore("case-" + std::to_string(caseNumber++) + ".db");
    c.writes(*store);
    EXPECT_EQ(store->hasKey(c.key), c.hasKey);
    EXPECT_EQ(store->getInt(c.key, kIntDefault), c.intValue.value_or(kIntDefault));
    EXPECT_EQ(store->getString(c.key, kStringDefault), c.stringValue.value_or(kStringDefault));
  }
  // None of these writes and reads, odd keys included, may count as an error worth logging.
  EXPECT_TRUE(log_.lines.empty());
}

TEST_P(StoreSemanticsTest, ShortGettersDefaultToZeroAndEmpty) {
  auto store = makeStore("save.db");
  store->setString("name", "Ada");
  // Asking for the wrong type and asking for a missing key both give the plain default.
  EXPECT_EQ(store->getInt("name"), 0);
  EXPECT_EQ(store->getString("missing"), "");
}

TEST_P(StoreSemanticsTest, EntriesAreSortedByteWiseWithTheirTypes) {
  auto store = makeStore("save.db");
  // Sorting must compare unsigned bytes: B is 0x42, a 0x61, b 0x62 and this key starts with 0xC3.
  // As a signed char 0xC3 would be negative and the key would come first.
  store->setString("\xC3\xA9tape", "accent");
  store->setInt("b", 2);
  store->setString("a", "first");
  store->setInt("B", 1);
  store->setInt("a", 10);  // Changes type: the entry must show the int only.

  using Entry = KeyValueStore::Entry;
  using Type = KeyValueStore::Type;
  const std::vector<Entry> entries = store->entries();
  // Five writes make four keys, since "a" is written twice. This must stop the test on a mismatch,
  // because the loop below indexes expected by the size of entries.
  ASSERT_EQ(entries.size(), 4u);
  // The field of the unused type is part of the contract: "" for an int entry and 0 for a string
  // entry.
  const Entry expected[] = {{"B", Type::Int, 1, ""},
                            {"a", Type::Int, 10, ""},
                            {"b", Type::Int, 2, ""},
                            {"\xC3\xA9tape", Type::String, 0, "accent"}};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].type, expected[i].type);
    EXPECT_EQ(entries[i].intValue, expected[i].intValue);
    EXPECT_EQ(entries[i].stringValue, expected[i].stringValue);
  }
}

TEST_P(StoreSemanticsTest, ClearRemovesEveryKey) {
  auto store = makeStore("save.db");
  store->setInt("coins", 5);
  store->setString("name", "Ada");
  store->clear();
  EXPECT_FALSE(store->hasKey("coins"));
  EXPECT_FALSE(store->hasKey("name"));
  EXPECT_TRUE(store->entries().empty());
  store->setInt("coins", 6);  // Still usable afterwards.
  EXPECT_EQ(store->getInt("coins"), 6);
}

// Runs the four tests above once per store kind, eight in all.
INSTANTIATE_TEST_SUITE_P(BothStores, StoreSemanticsTest, ::testing::ValuesIn(kStoreKinds),
                         test::CaseName());

}  // namespace
}  // namespace cc
