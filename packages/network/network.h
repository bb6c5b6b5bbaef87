#pragma once

#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "packages/network/web_request.h"

namespace bl::net {

// The device's network as the game sees it: whether there is a way out, and web requests.
// Installed as an engine system; game code finds it with `engine.system<bl::net::Network>()`.
class Network : public EngineSystem {
  public:
    // A public address that answers HEAD quickly with no body.
    static constexpr const char* kDefaultProbeUrl = "https://www.google.com/generate_204";
    // Seconds a probe may take before it counts as failed.
    static constexpr double kProbeTimeoutSeconds = 10;

    // The platform's reachability: an interface that can reach beyond the device, unless the
    // game is forced offline. Cheap enough to ask every few seconds.
    bool reachable() const { return !forcedOffline_ && interfaceReachable(); }
    // Forced offline, nothing is reachable and every request fails at once.
    void setForcedOffline(bool offline) { forcedOffline_ = offline; }
    bool forcedOffline() const { return forcedOffline_; }

    // The address the connectivity probe of the remote configuration asks.
    const std::string& probeUrl() const { return probeUrl_; }
    void setProbeUrl(std::string url) { probeUrl_ = std::move(url); }

    // Sends `method` ("HEAD", "GET") to an http:// or https:// address; the request finishes on
    // the main thread within `timeoutSeconds`. Other schemes fail at once.
    std::shared_ptr<WebRequest> send(const std::string& method, const std::string& url,
                                     double timeoutSeconds);

  protected:
    virtual bool interfaceReachable() const = 0;
    // Carries the request out and completes it on the main thread.
    virtual void transmit(std::shared_ptr<WebRequest> request, double timeoutSeconds) = 0;

  private:
    bool forcedOffline_ = false;
    std::string probeUrl_ = kDefaultProbeUrl;
};

}  // namespace bl::net
