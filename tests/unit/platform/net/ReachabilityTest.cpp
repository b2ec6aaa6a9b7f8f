/*
 * Checks how a list of network interfaces is reduced to one verdict, first on made-up lists and
 * then on the machine's own. The first test feeds hand-built entries to reachabilityOf(), so it
 * doesn't depend on the machine; the second calls listNetworkInterfaces() and needs a loopback
 * interface to be present.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cc {
namespace {

NetworkInterface named(const char* name, bool up, bool loopback, bool routable) {
  return {name, up, loopback, routable};
}

// One interface that is up, routable and not loopback is enough. In the last case eth0 fails on
// being down, yet wlan0 still gives ViaLocalNetwork.
TEST(ReachabilityTest, OnlyAnInterfaceThatLeadsSomewhereCounts) {
  const struct {
    const char* name;
    std::vector<NetworkInterface> interfaces;
    Reachability expected;
  } cases[] = {
      {"no interfaces at all", {}, Reachability::NotReachable},
      {"loopback alone", {named("lo", true, true, true)}, Reachability::NotReachable},
      {"cable in, address given",
       {named("lo", true, true, true), named("eth0", true, false, true)},
       Reachability::ViaLocalNetwork},
      {"cable out",
       {named("lo", true, true, true), named("eth0", false, false, true)},
       Reachability::NotReachable},
      {"up but only a link-local address",
       {named("lo", true, true, true), named("wlan0", true, false, false)},
       Reachability::NotReachable},
      {"one of several",
       {named("eth0", false, false, false), named("wlan0", true, false, true)},
       Reachability::ViaLocalNetwork},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reachabilityOf(c.interfaces), c.expected);
  }
}

TEST(ReachabilityTest, TheMachinesOwnInterfacesIncludeLoopback) {
  const std::vector<NetworkInterface> interfaces = listNetworkInterfaces();
  const auto loopback = std::find_if(interfaces.begin(), interfaces.end(),
                                     [](const NetworkInterface& i) { return i.loopback; });
  // Has to be an ASSERT: the next line dereferences the iterator, which must not be end().
  ASSERT_NE(loopback, interfaces.end());
  EXPECT_TRUE(loopback->routable) << "127.0.0.1 is an address like any other";
}

}  // namespace
}  // namespace cc
