#pragma once

#include "engine/core/component.h"

namespace game {

// A kind of numbered mission played by a script of its own (the speed captures, the helicopter
// and the boat missions). It attaches itself to its numbers on `CrimeMissions`; from then on
// the offer panel's accept button, the restart of the same mission and the next-call path all
// reach it, and until a number has a player the accept says the mission is not available and
// goes back to roaming.
class MissionPlay : public bl::Component {
  public:
    // Mission m's accept button was pressed, or the mission restarts in place: the whole start
    // (time scale, advertisement, vehicle, level, countdown, analytics event).
    virtual void acceptMission(int m) = 0;
    // Mission m's offer was declined: the advertisement and the way back to roaming have been
    // done by `CrimeMissions::Decline`; this logs the decline event and clears what the kind
    // holds for an offer.
    virtual void missionDeclined(int m) = 0;
};

}  // namespace game
