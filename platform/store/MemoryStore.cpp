/*
 * Keeps typed values in one ordered map, where a set replaces the whole entry and a read of the
 * other type gives the default.
 */
#include "platform/store/MemoryStore.h"

#include "platform/store/ValueRules.h"

namespace cc {

int32_t MemoryStore::getInt(std::string_view key, int32_t defaultValue) {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int32_t* value = std::get_if<int32_t>(&found->second);
  // playableInt is applied on reading only: the map keeps the number as it was set, and
  // defaultValue is returned unadjusted.
  return value ? playableInt(key, *value) : defaultValue;
}

void MemoryStore::setInt(std::string_view key, int32_t value) {
  // Replaces the type too: after a string "7", setting 7 leaves an integer, and getString then
  // gives its default.
  values_.insert_or_assign(std::string(key), Value(value));
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

bool MemoryStore::hasKey(std::string_view key) {
  return values_.find(key) != values_.end();
}

void MemoryStore::clear() {
  values_.clear();
}

std::vector<KeyValueStore::Entry> MemoryStore::entries() {
  std::vector<Entry> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      // Lists the number as stored, which can differ from what getInt returns.
      result.push_back({key, Type::Int, *number, {}});
    } else {
      result.push_back({key, Type::String, 0, std::get<std::string>(value)});
    }
  }
  return result;
}

}  // namespace cc
