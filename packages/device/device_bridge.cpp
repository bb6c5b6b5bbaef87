/*
 * Accepts a link by its lowercase scheme and its characters, without parsing further.
 */
#include "packages/device/device_bridge.h"

namespace bl::device {

bool isWebLink(const std::string& url) {
    std::size_t rest;
    if (url.rfind("https://", 0) == 0) {
        rest = 8;
    } else if (url.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() <= rest || url[rest] == '/') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace bl::device
