/*
 * Swaps in a new shared record; earlier holders keep theirs alive.
 */
#include "ride/RideRecords.h"

namespace cc {

std::shared_ptr<RideRecord> RideRecords::begin(int level) {
  latest_ = std::make_shared<RideRecord>(level);
  return latest_;
}

}  // namespace cc
