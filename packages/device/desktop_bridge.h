#pragma once

#include <string>
#include <vector>

#include "packages/device/device_bridge.h"

namespace bl::device {

// The bridge on a Linux desktop: links open with the desktop's opener (xdg-open) and the Wi-Fi
// settings with the network connection editor, each started directly from a fixed argument
// list (never through a shell). Without programs (headless runs, tests) it only logs what it
// would open.
class DesktopBridge final : public DeviceBridge {
  public:
    explicit DesktopBridge(bool launchPrograms) : launch_(launchPrograms) {}

    std::string openWifiSettings() override;
    std::string openUrl(const std::string& url) override;

    // Starts `argv[0]` (looked up on PATH) with the arguments, detached from the game. Empty
    // when it started, else why not.
    static std::string launch(const std::vector<std::string>& argv);

  private:
    bool launch_;
};

}  // namespace bl::device
