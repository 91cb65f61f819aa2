#pragma once
#include <string_view>

namespace engine {

// Whether the kernel's routing tables hold a usable default route, i.e. the
// device can reach the internet without sending anything to find out.
// `ipv4Table` is the text of /proc/net/route, `ipv6Table` of /proc/net/ipv6_route.
bool HasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table);
// Reads both tables; missing files count as empty.
bool SystemHasDefaultRoute();

}  // namespace engine
