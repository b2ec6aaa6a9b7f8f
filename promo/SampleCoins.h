#pragma once

#include <string>

namespace cc {

class KeyValueStore;

// The demonstration screens' own coin balance, "MyCoins"; the game never
// reads it.
int sampleCoins(KeyValueStore& store);
// Adds to it (a balance at the int limit stays there); returns the new one.
int addSampleCoins(KeyValueStore& store, int coins);
// "Coins:" followed by the balance, as the screens show it.
std::string sampleCoinsText(KeyValueStore& store);

}  // namespace cc
