#pragma once

#include <iosfwd>

namespace cc {

class KeyValueStore;
class Log;
class World;

// What `dump` prints in a scenario, for a person finding out why one fails.

// One line a key, sorted: KEY int N, or KEY string "S".
void dumpStore(KeyValueStore& store, std::ostream& out);
// Every line so far, numbered from 1 as failure messages count them.
void dumpLog(const Log& log, std::ostream& out);
// The scene and its object tree: each object with its active flags, each
// component with its fields.
void dumpScene(const World& world, std::ostream& out);

}  // namespace cc
