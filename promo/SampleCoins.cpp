#include "promo/SampleCoins.h"

#include "platform/store/Coins.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {
constexpr int kFirstBalance = 100;
}  // namespace

int sampleCoins(KeyValueStore& store) {
  return store.getInt(keys::myCoins, kFirstBalance);
}

int addSampleCoins(KeyValueStore& store, int coins) {
  // An absent key starts from the first balance, not from 0.
  if (!store.hasKey(keys::myCoins)) store.setInt(keys::myCoins, kFirstBalance);
  return addIntSaturating(store, keys::myCoins, coins);
}

std::string sampleCoinsText(KeyValueStore& store) {
  return "Coins:" + std::to_string(sampleCoins(store));
}

}  // namespace cc
