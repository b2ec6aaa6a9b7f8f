#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cc {

// The pictures and letters the game draws in code, kept between runs in the
// user's cache folder so that a start needn't draw them again. Each entry is
// one file holding the bytes and the version of the drawing they came from;
// anything that doesn't check out (another version, a short or damaged file)
// reads as missing and is drawn and written again.
class PictureCache {
 public:
  // No folder: nothing is kept.
  PictureCache() = default;
  explicit PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // <xdgCacheHome>/coaster-conductor/pictures, else
  // <home>/.cache/coaster-conductor/pictures; a relative XDG_CACHE_HOME is
  // ignored, as the XDG base directory rules ask. Empty when neither gives a
  // place.
  static std::filesystem::path folderFor(std::string_view xdgCacheHome, std::string_view home);
  // The cache of this user, from the environment.
  static PictureCache forThisUser();

  const std::filesystem::path& folder() const { return folder_; }

  // The bytes kept under `name` for `version`, if they are there and whole.
  // Names are the game's own: letters, digits, '_' and '-'; others are never
  // kept.
  std::optional<std::vector<uint8_t>> read(std::string_view name, uint64_t version) const;
  // Keeps the bytes; false when they can't be written (the game then just
  // draws them again next time). A reader never sees half a file: it is
  // written aside and renamed into place.
  bool write(std::string_view name, uint64_t version, std::span<const uint8_t> bytes) const;

  // 64-bit FNV-1a, for versions made of several parts.
  static uint64_t hash(std::span<const uint8_t> bytes, uint64_t seed = 0xcbf29ce484222325ull);
  static uint64_t hash(std::string_view text, uint64_t seed = 0xcbf29ce484222325ull);

 private:
  std::filesystem::path fileFor(std::string_view name) const;

  std::filesystem::path folder_;
};

}  // namespace cc
