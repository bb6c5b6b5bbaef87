#pragma once

#include <string>

#include "engine/routine/async_operation.h"

namespace bl::net {

// One web request in flight or done. It finishes on the main thread, so a routine can
// `co_await waitFor(request)` and then read the result.
class WebRequest : public AsyncOperation {
  public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    WebRequest(std::string method, std::string url)
        : method_(std::move(method)), url_(std::move(url)) {}

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    Result result() const { return result_; }
    // The HTTP status (0 when no answer came).
    long responseCode() const { return responseCode_; }
    // What went wrong, for the log; empty on success.
    const std::string& error() const { return error_; }
    // The answer's body (empty for HEAD).
    const std::string& body() const { return body_; }

    // Ends the request; call on the main thread.
    void complete(Result result, long responseCode, std::string error, std::string body = "");

  private:
    std::string method_;
    std::string url_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
};

}  // namespace bl::net
