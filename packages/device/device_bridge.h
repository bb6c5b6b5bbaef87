#pragma once

#include <string>

#include "engine/core/engine_system.h"

namespace bl::device {

// The game's way to the device around it: its settings screens and its web browser. Installed
// as an engine system.
class DeviceBridge : public EngineSystem {
  public:
    // Opens the device's Wi-Fi settings. Empty when it opened, else what went wrong.
    virtual std::string openWifiSettings() = 0;
    // Opens an http:// or https:// link in the device's browser. Empty when it opened, else
    // what went wrong (other links are refused).
    virtual std::string openUrl(const std::string& url) = 0;
};

// Whether `url` is a web link the bridge may hand to a browser: http or https, a host, and no
// spaces or control characters.
bool isWebLink(const std::string& url);

}  // namespace bl::device
