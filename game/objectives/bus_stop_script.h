#pragma once

#include "engine/core/component.h"

namespace game {

class BusStopAreaScript;

// A bus stop: its bay (a BusStopAreaScript on a child) reports here when it has brought the
// player's vehicle to rest in it.
class BusStopScript : public bl::Component {
  public:
    bool enabled = true;
    bl::Ref<BusStopAreaScript> area;
    bl::Ref<bl::GameObject> startPoint;
    int id = 0;
    bool destroyed = false;

    // How many stops the bay has reported.
    int stops() const { return stops_; }

    void awake() override;
    void StopDetected(BusStopAreaScript& from);

  private:
    int stops_ = 0;
};

}  // namespace game
