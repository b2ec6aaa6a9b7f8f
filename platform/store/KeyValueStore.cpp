/*
 * Runs the callback within a StoreTransaction's lifetime, even if it throws.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/store/StoreTransaction.h"

namespace cc {

void KeyValueStore::batch(const std::function<void()>& writes) {
  const StoreTransaction transaction(*this);
  writes();
}

}  // namespace cc
