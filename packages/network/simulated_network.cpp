/*
 * Answers web requests from a timer with fixed results. The forced-offline switch is read again
 * when the answer falls due, so switching it on fails requests already waiting.
 */
#include "packages/network/simulated_network.h"

#include <algorithm>

namespace bl::net {

void SimulatedNetwork::transmit(std::shared_ptr<WebRequest> request, double timeoutSeconds) {
    // A timeout of 0.05 seconds answers after 0.05, not 0.2.
    calls_.after(std::min(kLatencySeconds, timeoutSeconds), [this, request] {
        if (forcedOffline()) {
            request->complete(WebRequest::Result::ConnectionError, 0, "the network is offline");
        } else if (request->method() == "HEAD") {
            request->complete(WebRequest::Result::Success, 204, "");
        } else {
            request->complete(WebRequest::Result::ProtocolError, 404,
                              "HTTP 404: the simulated network serves no documents");
        }
    });
}

}  // namespace bl::net
