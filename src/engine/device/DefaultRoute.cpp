/*
 * Decides from the text of the kernel's route tables whether there is a way out: a line counts
 * when its destination and mask or prefix are all zero and its interface and flags are usable. One
 * such line is enough, and the IPv6 table is searched only when the IPv4 one has none.
 */
#include "engine/device/DefaultRoute.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;  // an "unreachable" route is no way out

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Flags are hexadecimal text: "0003" is up and not rejected, "0201" is rejected. The loopback "lo"
// leads nowhere outside. Text that is no number makes stoul throw, and the callers then skip that
// line.
bool Usable(const std::string& iface, const std::string& flagsHex) {
  const unsigned long flags = std::stoul(flagsHex, nullptr, 16);
  return iface != "lo" && (flags & kRouteUp) && !(flags & kRouteReject);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is a header.
bool Ipv4Default(std::string_view table) {
  std::istringstream in{std::string(table)};
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const auto w = Words(line);
    // The mask is the eighth word, so shorter lines cannot be judged.
    if (w.size() < 8) continue;
    try {
      if (w[1] == "00000000" && w[7] == "00000000" && Usable(w[0], w[3])) return true;
    } catch (const std::exception&) {
    }
  }
  return false;
}

// Destination PrefixLength Source SourcePrefix NextHop Metric RefCnt Use Flags Iface, no header.
bool Ipv6Default(std::string_view table) {
  std::istringstream in{std::string(table)};
  for (std::string line; std::getline(in, line);) {
    const auto w = Words(line);
    if (w.size() < 10) continue;
    try {
      if (w[0] == std::string(32, '0') && w[1] == "00" && Usable(w[9], w[8])) return true;
    } catch (const std::exception&) {
    }
  }
  return false;
}

std::string ReadAll(const char* path) {
  std::ifstream in(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace

bool HasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table) {
  return Ipv4Default(ipv4Table) || Ipv6Default(ipv6Table);
}

bool SystemHasDefaultRoute() {
  return HasDefaultRoute(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

}  // namespace engine
