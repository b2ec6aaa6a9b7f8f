/*
 * Keeps blocks of bytes on disk between runs, one file to a name, in a folder under the user's
 * cache directory. write() puts a header with version, size and checksum in front of the bytes,
 * and read() hands them back only if all of these agree. Any failure counts as a missing entry, so
 * callers must be able to make the data again. With no usable folder, reads find nothing and
 * writes return false.
 */
#include "app/window/ui/PictureCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace cc {

namespace {

constexpr std::string_view kGameFolder = "coaster-conductor";
constexpr std::string_view kPictureFolder = "pictures";
constexpr std::array<char, 8> kMagic{'C', 'C', 'P', 'I', 'C', 'T', '\r', '\n'};
// The layout of the file itself; raise when the header changes.
constexpr uint32_t kFileFormat = 1;
// Nothing the game draws comes near this; a larger size is a damaged header.
constexpr uint64_t kLargestEntry = 64ull << 20;

// The defaults make a new header ready to write apart from version, size and checksum. Numbers are
// stored in the machine's own byte order, so a file from a machine with the opposite order fails
// the format check.
struct Header {
  std::array<char, 8> magic = kMagic;
  uint32_t format = kFileFormat;
  // Fills the gap before the 64-bit fields, so the struct has no padding with undefined content.
  uint32_t reserved = 0;
  uint64_t version = 0;
  uint64_t size = 0;
  uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 40, "the header is read and written as it lies in memory");

// An unset variable and an empty one look the same to the caller. The view points into the
// environment, so it should be used at once.
std::string_view environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// With no dots or slashes allowed, a name can't lead out of the cache folder or match one of
// write()'s temporary files, which start with a dot.
bool isSafeName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// Eight bytes at a time: a damaged byte anywhere changes it, and a start
// checks megabytes of pictures.
uint64_t checksumOf(std::span<const uint8_t> bytes) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  // The bytes left over after the last whole word: 20 bytes are two words and four single bytes.
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  return h;
}

}  // namespace

std::filesystem::path PictureCache::folderFor(std::string_view xdgCacheHome,
                                              std::string_view home) {
  std::filesystem::path cacheHome;
  // A relative path is passed over, since it would put the cache wherever the game was started
  // from.
  if (!xdgCacheHome.empty() && std::filesystem::path(xdgCacheHome).is_absolute()) {
    cacheHome = xdgCacheHome;
  } else if (!home.empty()) {
    cacheHome = std::filesystem::path(home) / ".cache";
  } else {
    return {};
  }
  return cacheHome / kGameFolder / kPictureFolder;
}

PictureCache PictureCache::forThisUser() {
  return PictureCache(folderFor(environmentValue("XDG_CACHE_HOME"), environmentValue("HOME")));
}

// Works byte by byte, so a result can be passed as the next seed to hash several pieces in a row.
// Piece borders leave no trace: "ab" then "c" gives the same as "a" then "bc".
uint64_t PictureCache::hash(std::span<const uint8_t> bytes, uint64_t seed) {
  uint64_t h = seed;
  for (uint8_t byte : bytes) {
    h ^= byte;
    h *= 0x100000001b3ull;
  }
  return h;
}

uint64_t PictureCache::hash(std::string_view text, uint64_t seed) {
  return hash(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), seed);
}

std::filesystem::path PictureCache::fileFor(std::string_view name) const {
  if (folder_.empty() || !isSafeName(name)) return {};
  return folder_ / (std::string(name) + ".pict");
}

std::optional<std::vector<uint8_t>> PictureCache::read(std::string_view name,
                                                       uint64_t version) const {
  const std::filesystem::path file = fileFor(name);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Header header;
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  // The size is checked before it is used, so a damaged header can't cause a huge allocation.
  if (header.magic != kMagic || header.format != kFileFormat || header.version != version ||
      header.size > kLargestEntry) {
    return std::nullopt;
  }
  std::error_code error;
  const uintmax_t length = std::filesystem::file_size(file, error);
  // The length must match exactly, which rejects a file cut short as well as one with extra bytes.
  if (error || length != sizeof(Header) + header.size) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(header.size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  if (checksumOf(bytes) != header.checksum) return std::nullopt;
  return bytes;
}

bool PictureCache::write(std::string_view name, uint64_t version,
                         std::span<const uint8_t> bytes) const {
  const std::filesystem::path file = fileFor(name);
  if (file.empty() || bytes.size() > kLargestEntry) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return false;
  // Runs of the game, and the workers of one run, may write at once: each
  // writes a file of its own and the last rename wins.
  static std::atomic<unsigned> written{0};
  // The process id separates runs and the counter separates threads. Lying in the same folder, the
  // file can be renamed into place without crossing file systems.
  const std::filesystem::path aside =
      folder_ / ("." + std::string(name) + "." + std::to_string(getpid()) + "." +
                 std::to_string(written.fetch_add(1)) + ".part");
  Header header;
  header.version = version;
  header.size = bytes.size();
  header.checksum = checksumOf(bytes);
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing also reports an earlier failure to open or write, since the stream keeps its error
    // state. The block closes the file before the rename.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(aside, error);
      return false;
    }
  }
  // Replaces an older entry in one step, so a reader opens either the old file or the complete new
  // one.
  std::filesystem::rename(aside, file, error);
  if (error) {
    std::filesystem::remove(aside, error);
    return false;
  }
  return true;
}

}  // namespace cc
