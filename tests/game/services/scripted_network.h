#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "packages/network/network.h"

namespace bl::test {

// A network a test sets: reachable or not, and whether requests succeed. Requests end in the
// next frame.
class ScriptedNetwork final : public net::Network {
  public:
    explicit ScriptedNetwork(Engine& engine) : engine_(engine) {}

    bool online = true;
    bool requestsSucceed = true;
    std::vector<std::string> sent;  // "HEAD <url>"

  protected:
    bool interfaceReachable() const override { return online; }
    void transmit(std::shared_ptr<net::WebRequest> request, double) override {
        sent.push_back(request->method() + " " + request->url());
        bool ok = requestsSucceed;
        engine_.runOnMainThread([request, ok] {
            if (ok) {
                request->complete(net::WebRequest::Result::Success, 204, "");
            } else {
                request->complete(net::WebRequest::Result::ConnectionError, 0, "no route to host");
            }
        });
    }

  private:
    Engine& engine_;
};

}  // namespace bl::test
