/*
 * Decides whether the machine has a network by looking at its interfaces, without sending
 * anything. The system's list is folded into one record per interface name, and a single interface
 * that is up, not loopback and routable is enough. Judging is kept apart from listing, so
 * reachabilityOf() works on made-up interfaces as well.
 */
#include "platform/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace cc {

namespace {

// 169.254.0.0/16 and fe80::/10: what an interface gives itself when no
// network answered, so it leads nowhere.
bool isRoutable(const sockaddr* address) {
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    sockaddr_in ipv4;
    std::memcpy(&ipv4, address, sizeof ipv4);
    const uint32_t host = ntohl(ipv4.sin_addr.s_addr);
    return host != 0 && (host >> 16) != 0xa9fe;
  }
  if (address->sa_family == AF_INET6) {
    sockaddr_in6 ipv6;
    std::memcpy(&ipv6, address, sizeof ipv6);
    const uint8_t* bytes = ipv6.sin6_addr.s6_addr;
    // The prefix is ten bits long, so the mask keeps two bits of the second byte: fe80 to febf
    // match, fec0 doesn't.
    const bool linkLocal = bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;
    return !linkLocal && !IN6_IS_ADDR_UNSPECIFIED(&ipv6.sin6_addr);
  }
  return false;
}

}  // namespace

Reachability reachabilityOf(const std::vector<NetworkInterface>& interfaces) {
  const bool connected =
      std::any_of(interfaces.begin(), interfaces.end(),
                  [](const NetworkInterface& i) { return i.up && !i.loopback && i.routable; });
  return connected ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
}

std::vector<NetworkInterface> listNetworkInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  // getifaddrs gives one entry per address; an interface is the sum of them.
  std::map<std::string, NetworkInterface> byName;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    NetworkInterface& found = byName[entry->ifa_name];
    found.name = entry->ifa_name;
    found.up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    found.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // Added up over the entries, so a link-local address listed after a routable one doesn't undo
    // it.
    found.routable = found.routable || isRoutable(entry->ifa_addr);
  }
  freeifaddrs(list);
  std::vector<NetworkInterface> interfaces;
  for (auto& [name, found] : byName) interfaces.push_back(std::move(found));
  return interfaces;
}

Reachability probeReachability() {
  return reachabilityOf(listNetworkInterfaces());
}

}  // namespace cc
