#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace cc {

// A store that lives only as long as the object: for unit tests of game logic that need a
// store but not a save file. Same typed semantics as the saved store.
class MemoryStore final : public KeyValueStore {
 public:
  using KeyValueStore::getInt;
  using KeyValueStore::getString;

  int32_t getInt(std::string_view key, int32_t defaultValue) override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) override;
  void clear() override;
  std::vector<Entry> entries() override;

 private:
  using Value = std::variant<int32_t, std::string>;
  // std::less<> lets a string_view find a key without building a std::string; the map's
  // byte-wise order is the order entries() promises.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace cc
