#pragma once

#include "platform/store/KeyValueStore.h"

namespace cc {

// Sets that belong to one event (a level's coins, score and unlock; a car and its price)
// committed together for as long as this object lives, so a kill in between can't leave
// half of them saved. Nested transactions join the outermost one.
class StoreTransaction {
 public:
  explicit StoreTransaction(KeyValueStore& store) : store_(store) {
    if (store_.batchDepth_++ == 0) store_.beginBatch();
  }
  ~StoreTransaction() {
    if (--store_.batchDepth_ == 0) store_.commitBatch();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  KeyValueStore& store_;
};

}  // namespace cc
