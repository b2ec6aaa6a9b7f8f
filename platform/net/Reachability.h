#pragma once

#include <string>
#include <vector>

#include "platform/services/SystemServices.h"

namespace cc {

// A network interface as far as reachability cares.
struct NetworkInterface {
  std::string name;
  bool up = false;        // switched on and with a carrier
  bool loopback = false;  // the machine talking to itself
  bool routable = false;  // has an address other than link-local
};

// Local network when any interface other than loopback is up with a
// routable address; nothing otherwise. A desktop has no carrier data.
Reachability reachabilityOf(const std::vector<NetworkInterface>& interfaces);

// The machine's interfaces now (getifaddrs); empty when they can't be read.
std::vector<NetworkInterface> listNetworkInterfaces();

// reachabilityOf(listNetworkInterfaces()).
Reachability probeReachability();

}  // namespace cc
