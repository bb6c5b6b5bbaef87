#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bl::net {

// The interfaces that carry a default route, read from the kernel's routing tables in the text
// form of /proc/net/route (IPv4) and /proc/net/ipv6_route (IPv6). Loopback never counts.
std::vector<std::string> defaultRouteInterfaces(std::string_view ipv4Table,
                                                std::string_view ipv6Table);

}  // namespace bl::net
