#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// Where a store reports trouble (a damaged save file, a failed write). The game plugs its
// log in here; a store never throws to its caller.
using StoreLogger = std::function<void(const std::string&)>;

// Whether what the game sets now will still be there at the next launch, and if not, why.
// For the front ends to tell the player; the game's components never look at it.
struct SaveStatus {
  bool saving = true;
  // Another running copy of the game holds the save: this one plays on a copy of it.
  bool inUseElsewhere = false;
  // When not saving: the reason, in words a player understands.
  std::string reason;
};

// The persistent key-value store every screen reads and writes directly.
// Keys are case-sensitive; a key holds either a 32-bit integer or a string.
// Reading a key with the other type (or an absent key) yields the default.
// Every set is committed before it returns, unless it is part of a batch (see
// StoreTransaction), which commits all its sets together.
class KeyValueStore {
 public:
  enum class Type { Int, String };
  struct Entry {
    std::string key;
    Type type;
    int32_t intValue;
    std::string stringValue;
  };

  virtual ~KeyValueStore() = default;

  virtual int32_t getInt(std::string_view key, int32_t defaultValue) = 0;
  int32_t getInt(std::string_view key) { return getInt(key, 0); }
  virtual void setInt(std::string_view key, int32_t value) = 0;

  virtual std::string getString(std::string_view key, std::string_view defaultValue) = 0;
  std::string getString(std::string_view key) { return getString(key, ""); }
  virtual void setString(std::string_view key, std::string_view value) = 0;

  virtual bool hasKey(std::string_view key) = 0;

  // Runs `writes` as one commit: a game killed in the middle keeps all of its sets or none.
  // Reads inside see the sets made so far; a batch inside a batch joins the outer one.
  void batch(const std::function<void()>& writes);

  virtual SaveStatus saveStatus() const { return {}; }

  // Tooling only (scenario runner, tests): the game itself never deletes keys.
  virtual void clear() = 0;
  // All entries, sorted by key.
  virtual std::vector<Entry> entries() = 0;

 protected:
  friend class StoreTransaction;
  // Called once per batch, around the outermost one only.
  virtual void beginBatch() {}
  virtual void commitBatch() {}

 private:
  int batchDepth_ = 0;
};

}  // namespace cc
