/*
 * Finds or creates the one object that remembers the last claim offered.
 */
#include "game/frontend/daily_offer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

bool DailyOffer::FirstFor(bl::World& world, const std::string& lastClaim) {
    auto* offer = world.findObjectOfType<DailyOffer>(true);
    if (!offer) {
        bl::GameObject& o = world.createObject("DailyOffer");
        world.dontDestroyOnLoad(o);
        offer = &o.addComponent<DailyOffer>();
    }
    // Nothing is remembered at first, which differs even from an empty lastClaim, so the first
    // call returns true.
    if (offer->offeredFor_ == lastClaim) return false;
    offer->offeredFor_ = lastClaim;
    return true;
}

}  // namespace game
