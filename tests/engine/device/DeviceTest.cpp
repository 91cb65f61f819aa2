/*
 * Checks two text readers of the device layer. HasDefaultRoute takes the text of Linux's IPv4 and
 * IPv6 route tables and tells whether either holds a usable default route, so no real network is
 * needed. ParseDeviceSim turns a JSON section into simulated device settings, or returns nothing
 * and fills in an error. Both tests run tables of inputs, accepted and refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/DefaultRoute.h"
#include "engine/device/DeviceSim.h"

namespace {

const char* kIpv4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
std::string Ipv4(const std::string& rows) {
  return kIpv4Header + rows;
}
// An IPv6 address is 32 hex digits in the route table. All zeros with prefix length 00 is the
// default route; the same zeros as a next hop mean there is none.
const std::string kZero32(32, '0');

// A default row needs a zero destination and mask, so the lan row alone does not count although it
// is up. The down case differs from the gateway case in the lowest Flags bit, 0002 against 0003.
// The rejected IPv6 default has that bit set and names eth0, yet must not count, so being up and
// off the loopback is not enough.
TEST(DefaultRoute, OnlyAnUpDefaultRouteOffTheLoopbackMeansReachable) {
  const std::string lan = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  const std::string v6Local = "fe800000000000000000000000000000 40 " + kZero32 + " 00 " + kZero32 +
                              " 00000100 00000001 00000000 00000001 eth0\n";
  struct Case {
    const char* what;
    std::string v4, v6;
    bool reachable;
  } cases[] = {
      {"nothing at all", "", "", false},
      {"ipv4 default via a gateway", Ipv4(lan + "wlan0\t00000000\t010200C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"), "",
       true},
      {"only the local subnet", Ipv4(lan), v6Local, false},
      {"ipv4 default that is down", Ipv4("eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"), "", false},
      {"ipv4 default on the loopback", Ipv4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"), "", false},
      {"ipv6 default via a router", Ipv4(lan),
       kZero32 + " 00 " + kZero32 + " 00 fd000000000000000000000000000001 00000400 00000002 00000000 00000003 eth0\n",
       true},
      {"ipv6 unreachable default on the loopback", "",
       kZero32 + " 00 " + kZero32 + " 00 " + kZero32 + " ffffffff 00000001 00000000 00200200 lo\n", false},
      {"ipv6 rejected default off the loopback", "",
       kZero32 + " 00 " + kZero32 + " 00 " + kZero32 + " ffffffff 00000001 00000000 00000201 eth0\n", false},
      {"garbled lines", Ipv4("eth0 zz\nwlan0\t00000000\t0\tXYZ\t0\t0\t0\t00000000\t0\t0\t0\n"), "short line\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::HasDefaultRoute(c.v4, c.v6), c.reachable) << c.what;
}

TEST(DeviceSim, ReadsTheSectionAndRejectsUnknownKeysAndWrongTypes) {
  using engine::NetworkReachability;
  // Rows that leave separator out expect '.', and the empty section shows the other defaults:
  // local network and 4096 MB.
  struct Good {
    const char* section;
    NetworkReachability network;
    int memory;
    char separator = '.';
  } good[] = {
      {"{}", NetworkReachability::ReachableViaLocalAreaNetwork, 4096},
      {R"({"network": "offline"})", NetworkReachability::NotReachable, 4096},
      {R"({"network": "mobile", "memoryMB": 1024})", NetworkReachability::ReachableViaCarrierDataNetwork, 1024},
      {R"({"network": "wifi", "memoryMB": 512})", NetworkReachability::ReachableViaLocalAreaNetwork, 512},
      {R"({"decimalSeparator": ","})", NetworkReachability::ReachableViaLocalAreaNetwork, 4096, ','},
  };
  for (const Good& g : good) {
    std::string error;
    auto sim = engine::ParseDeviceSim(nlohmann::json::parse(g.section), error);
    // Ends the whole test on failure, so the empty result is never dereferenced below.
    ASSERT_TRUE(sim) << g.section << ": " << error;
    EXPECT_EQ(sim->network, g.network) << g.section;
    EXPECT_EQ(sim->memoryMB, g.memory) << g.section;
    EXPECT_EQ(sim->decimalSeparator, g.separator) << g.section;
  }
  // The second field is text the error must contain: the misspelt key itself, or the full name of
  // the setting with the bad value. A wrong type, zero or a fraction for memory and a date that
  // does not exist (2025 has no 29 February) are refused rather than replaced by a default. The
  // last row is valid JSON but not an object.
  struct Bad {
    const char* section;
    const char* mentions;
  } bad[] = {
      {R"({"netwrok": "wifi"})", "netwrok"},
      {R"({"network": "lte"})", "device.network"},
      {R"({"network": 1})", "device.network"},
      {R"({"memoryMB": "4096"})", "device.memoryMB"},
      {R"({"memoryMB": 0})", "device.memoryMB"},
      {R"({"memoryMB": 1.5})", "device.memoryMB"},
      {R"({"decimalSeparator": ";"})", "device.decimalSeparator"},
      {R"({"decimalSeparator": 44})", "device.decimalSeparator"},
      {R"({"wallClock": "2025-02-29T10:00:00"})", "device.wallClock"},
      {R"({"wallClock": 1748858400})", "device.wallClock"},
      {R"("wifi")", "device"},
  };
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_FALSE(engine::ParseDeviceSim(nlohmann::json::parse(b.section), error)) << b.section;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.section << ": " << error;
    // The message must fit on one line, whatever the input was.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
