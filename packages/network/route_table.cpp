/*
 * Finds the network interfaces that hold a usable default route by scanning two routing tables as
 * text, IPv4 first and then IPv6. Both passes split a line into fields, skip lines that are too
 * short or whose flags are not hexadecimal, and add to one list. Names come out once each, in the
 * order first seen.
 */
#include "packages/network/route_table.h"

#include <algorithm>
#include <sstream>

namespace bl::net {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

void addOnce(std::vector<std::string>& out, const std::string& name) {
    if (name.empty() || name == "lo") return;
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

}  // namespace

std::vector<std::string> defaultRouteInterfaces(std::string_view ipv4Table,
                                                std::string_view ipv6Table) {
    std::vector<std::string> out;

    // "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", hexadecimal fields, one
    // header line.
    std::istringstream v4{std::string(ipv4Table)};
    std::string line;
    // Drops the header line; an empty table simply ends here.
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        unsigned f = 0;
        try {
            f = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (...) {
            continue;
        }
        // An all-zero destination is the default route. Flags "0003" parse to 3, and 3 & 1 is 1,
        // so that route is up; "0002" would be passed over.
        if (destination == "00000000" && (f & kRouteUp)) addOnce(out, iface);
    }

    // "dest prefixlen src srcprefixlen nexthop metric refcnt use flags iface", no header.
    std::istringstream v6{std::string(ipv6Table)};
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string dest, prefix, src, srcPrefix, nextHop, metric, ref, use, flags, iface;
        // The interface name comes last, so all ten fields must be present.
        if (!(fields >> dest >> prefix >> src >> srcPrefix >> nextHop >> metric >> ref >> use >>
              flags >> iface))
            continue;
        unsigned f = 0;
        try {
            f = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (...) {
            continue;
        }
        bool anyDestination = dest == std::string(32, '0') && prefix == "00";
        if (anyDestination && (f & kRouteUp)) addOnce(out, iface);
    }
    return out;
}

}  // namespace bl::net
