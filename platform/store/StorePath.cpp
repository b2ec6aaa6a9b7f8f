/*
 * Turns two environment values into the save file's path and prepares the folder it needs. The
 * path choice works purely on its arguments, while defaultStorePath reads the environment, passes
 * the values in and then creates the parent folder.
 */
#include "platform/store/StorePath.h"

#include <cstdlib>
#include <system_error>

namespace cc {

namespace {

// Where the window has always kept the player's save (the folder SDL's preference path
// names for this game): moving it would hide existing players' progress.
constexpr std::string_view kMakerFolder = "CoasterConductor";
constexpr std::string_view kGameFolder = "Coaster Conductor";
constexpr std::string_view kSaveFileName = "save.db";

// Unset becomes an empty view, because a string_view can't be built from null. The view points
// into the environment's own storage, so use it before the variable changes.
std::string_view environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

void createFolder(const std::filesystem::path& folder, const StoreLogger& log) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists leaves the error clear, so ordinary starts log nothing.
  if (error && log) {
    log("store: could not create save folder " + folder.string() + " (" + error.message() + ")");
  }
}

}  // namespace

std::filesystem::path storePathFor(std::string_view xdgDataHome, std::string_view home) {
  std::filesystem::path dataHome;
  // With "data" and "/home/a" the relative first value is skipped and the path starts at
  // /home/a/.local/share.
  if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
    dataHome = xdgDataHome;
  } else if (!home.empty()) {
    dataHome = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return dataHome / kMakerFolder / kGameFolder / kSaveFileName;
}

std::filesystem::path defaultStorePath(const StoreLogger& log) {
  std::filesystem::path path =
      storePathFor(environmentValue("XDG_DATA_HOME"), environmentValue("HOME"));
  if (path.empty()) {
    if (log) log("store: neither XDG_DATA_HOME nor HOME is set; there is nowhere to save");
    return path;
  }
  createFolder(path.parent_path(), log);
  return path;
}

}  // namespace cc
