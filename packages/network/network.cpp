/*
 * Checks each web request before the platform's transmit() carries it out. A refused request comes
 * back already finished with a ConnectionError, so callers handle it like any other failure.
 */
#include "packages/network/network.h"

namespace bl::net {

namespace {

bool webAddress(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

std::shared_ptr<WebRequest> Network::send(const std::string& method, const std::string& url,
                                          double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>(method, url);
    if (!webAddress(url)) {
        request->complete(WebRequest::Result::ConnectionError, 0,
                          "only http:// and https:// addresses are requested");
    } else if (forcedOffline_) {
        request->complete(WebRequest::Result::ConnectionError, 0, "the network is offline");
    } else {
        transmit(request, timeoutSeconds);
    }
    return request;
}

}  // namespace bl::net
