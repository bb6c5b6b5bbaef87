/*
 * Records the outcome of a web request; completing one that is already done changes nothing.
 */
#include "packages/network/web_request.h"

namespace bl::net {

void WebRequest::complete(Result result, long responseCode, std::string error, std::string body) {
    if (isDone()) return;
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    body_ = std::move(body);
    setProgress(1);
    // Comes last so that waiters find the results stored.
    finish(result == Result::Success);
}

}  // namespace bl::net
