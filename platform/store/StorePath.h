#pragma once

#include <filesystem>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace cc {

// The save file's location for the given environment values (empty means unset):
// <xdgDataHome>/CoasterConductor/Coaster Conductor/save.db, else
// <home>/.local/share/CoasterConductor/Coaster Conductor/save.db.
// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Empty when
// neither gives a location.
std::filesystem::path storePathFor(std::string_view xdgDataHome, std::string_view home);

// The save file's location for this user, with its folder created. Returns an empty path
// (after an error line) when there is no home to save in; SqliteStore then keeps progress in
// memory. A folder that can't be created is reported here and the path is still returned, so
// the store reports its own fallback too.
std::filesystem::path defaultStorePath(const StoreLogger& log);

}  // namespace cc
